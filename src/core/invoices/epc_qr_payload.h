#pragma once

#include <QByteArray>
#include <QString>

#include "core/money/money.h"
#include "core/result.h"

// The text of an EPC QR code ("SEPA credit transfer", version 002): lines separated by LF,
// UTF-8, at most 331 bytes, so that a banking app fills in the transfer.
struct EpcQrPayload
{
    static constexpr int MaxBytes = 331;
    static constexpr int MaxNameLength = 70;
    static constexpr int MaxReferenceLength = 35;
    static constexpr int MaxTextLength = 140;
    static constexpr int MaxInformationLength = 70;

    QString bic; // may be empty in version 002
    QString name;
    QString iban;
    Money amount; // EUR0.01 .. EUR999999999.99; zero leaves the amount to the payer
    QString purpose;
    QString reference;   // structured: the RF reference (then `text` stays empty)
    QString text;        // unstructured remittance
    QString information; // shown to the payer

    bool operator==(const EpcQrPayload&) const = default;

    // The payload; refused with the Dutch reason (no name, invalid IBAN, amount out of range,
    // both or a bad reference, a field too long, more than 331 bytes).
    Result build(QByteArray* bytes) const;
    // Reads a payload back (for checks and tests); refused when it is not one of version
    // 001/002 of this form.
    static Result parse(const QByteArray& bytes, EpcQrPayload* payload);
};
