#!/usr/bin/env python3
"""Writes a small seed corpus for fuzz_bank_readers: one file of each kind the readers know.

    python3 tests/fuzz/bank_seeds.py corpus/
"""
import io
import os
import sys
import zipfile

ENTRY = """<Ntry><Amt Ccy="{ccy}">{amount}</Amt><CdtDbtInd>{dir}</CdtDbtInd>{rvsl}
<Sts>{sts}</Sts><BookgDt><{dt}>2024-01-02{time}</{dt}></BookgDt><ValDt><Dt>2024-01-02</Dt></ValDt>
<AcctSvcrRef>REF{n}</AcctSvcrRef><NtryDtls>{batch}<TxDtls><Refs><EndToEndId>E2E{n}</EndToEndId>
<MndtId>M{n}</MndtId></Refs><AmtDtls><TxAmt><Amt Ccy="EUR">{amount}</Amt></TxAmt></AmtDtls>
<RltdPties><Dbtr>{name}</Dbtr><DbtrAcct><Id><IBAN>NL91ABNA0417164300</IBAN></Id></DbtrAcct>
</RltdPties><RltdAgts><DbtrAgt><FinInstnId><{bic}>ABNANL2A</{bic}></FinInstnId></DbtrAgt></RltdAgts>
<RmtInf><Ustrd>contributie januari</Ustrd></RmtInf><RtrInf><Rsn><Cd>AC06</Cd></Rsn></RtrInf>
</TxDtls></NtryDtls><AddtlNtryInf>/NAME/Vereniging met een heel lange naam/</AddtlNtryInf></Ntry>"""


def camt(version):
    new = version == "08"
    name = "<Pty><Nm>J. Jansen</Nm></Pty>" if new else "<Nm>J. Jansen</Nm>"
    entries = "".join(ENTRY.format(
        ccy="EUR" if n else "USD", amount="12.34567", dir="CRDT" if n % 2 else "DBIT",
        rvsl="<RvslInd>true</RvslInd>" if n == 2 else "",
        sts="<Cd>BOOK</Cd>" if new else "BOOK", dt="DtTm" if n == 1 else "Dt",
        time="T10:00:00+01:00" if n == 1 else "", n=n,
        batch="<Btch><NbOfTxs>1</NbOfTxs><PmtInfId>RUN1</PmtInfId></Btch>",
        name=name, bic="BICFI" if new else "BIC") for n in range(3))
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<Document xmlns="urn:iso:std:iso:20022:tech:xsd:camt.053.001.{version}"><BkToCstmrStmt>
<GrpHdr><MsgId>1</MsgId></GrpHdr><Stmt><Id>1</Id><Acct><Id><IBAN>NL02RABO0123456789</IBAN></Id>
<Ccy>EUR</Ccy></Acct><Bal><Tp><CdOrPrtry><Cd>PRCD</Cd></CdOrPrtry></Tp><Amt Ccy="EUR">100.00</Amt>
<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-01-01</Dt></Dt></Bal><Bal><Tp><CdOrPrtry><Cd>CLBD</Cd>
</CdOrPrtry></Tp><Amt Ccy="EUR">112.35</Amt><CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2024-01-02</Dt></Dt>
</Bal>{entries}</Stmt></BkToCstmrStmt></Document>
""".encode()


RABO = ('"IBAN/BBAN","Munt","BIC","Volgnr","Datum","Rentedatum","Bedrag","Saldo na trn",'
        '"Tegenrekening IBAN/BBAN","Naam tegenpartij","Batch ID","Transactiereferentie",'
        '"Machtigingskenmerk","Omschrijving-1","Omschrijving-2","Omschrijving-3","Reden retour"\n'
        '"NL02RABO0123456789","EUR","RABONL2U","000000000000000001","2024-01-02","2024-01-02",'
        '"+1.234,56","+1.334,56","NL91ABNA0417164300","J. Jansen","","E2E","","contributie",'
        '"januari","",""\n'
        '"NL02RABO0123456789","EUR","RABONL2U","000000000000000002","2024-01-03","2024-01-03",'
        '"-12,50","+1.322,06","","Bank","","","","kosten","","","MD06"\n').encode()
ING = ('"Datum";"Naam / Omschrijving";"Rekening";"Tegenrekening";"Code";"Af Bij";"Bedrag (EUR)";'
       '"Mutatiesoort";"Mededelingen";"Saldo na mutatie";"Tag"\n'
       '"20240103";"J. Jansen";"NL69INGB0123456789";"NL91ABNA0417164300";"OV";"Bij";"45,00";'
       '"Overschrijving";"Naam: J. Jansen Omschrijving: contributie IBAN: NL91ABNA0417164300 '
       'Kenmerk: E2E";"145,00";""\n'
       '"20240102";"Kosten";"NL69INGB0123456789";"";"DV";"Af";"1,50";"Diversen";"";"100,00";""\n'
       ).encode("cp1252")
ABN = ("123456789\tEUR\t20240102\t100,00\t145,00\t20240102\t45,00\t"
       "/TRTP/SEPA OVERBOEKING/IBAN/NL91ABNA0417164300/BIC/ABNANL2A/NAME/J. Jansen/"
       "REMI/contributie/EREF/E2E\n"
       "123456789\tEUR\t20240103\t145,00\t143,50\t20240103\t-1,50\tKOSTEN\n").encode()
MT940 = ("{1:F01INGBNL2ABXXX0000000000}\r\n{4:\r\n:20:940S240102\r\n:25:NL69INGB0123456789EUR\r\n"
         ":28C:00001\r\n:60F:C240101EUR100,00\r\n"
         ":61:2401020102C45,00NTRFEREF//1005\r\n/TRCD/00100/\r\n"
         ":86:/EREF/E2E//CNTP/NL91ABNA0417164300/ABNANL2A/J. Jansen///REMI/USTD//contri\r\n"
         "butie januari/\r\n"
         ":61:2312310102RC1,50NDDTNONREF\r\n"
         ":86:/TRTP/SEPA INCASSO/NAME/Caf\xe9/RTRN/AC06/\r\n"
         ":61:240103D1,00NMSCNONREF\r\n:86:000>20kosten>31NL91ABNA0417164300>32Bank\r\n"
         ":62F:C240103EUR142,50\r\n:64:C240103EUR142,50\r\n-}\r\n").encode("cp1252")


def zipped(*members):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for index, member in enumerate(members):
            archive.writestr(f"camt053_2024010{index + 1}.xml", member)
    return buffer.getvalue()


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    seeds = {"camt02.xml": camt("02"), "camt04.xml": camt("04"), "camt08.xml": camt("08"),
             "days.zip": zipped(camt("02"), camt("08")), "rabo.csv": RABO, "ing.csv": ING,
             "ing_comma.csv": ING.replace(b'";"', b'","'), "abn.tab": ABN,
             "statement.sta": MT940}
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
