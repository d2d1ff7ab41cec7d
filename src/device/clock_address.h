#pragma once
// The clock's address as the operator writes it: four numbers from 0 to 255 joined by
// points, or a host name. Anything else is refused before a connection is tried, since
// the system's resolver reads "1.2.3" as 1.2.0.3 and "010" as 8.

#include <QString>

#include <optional>

// Where the clock's own access point answers when no address is known.
inline QString Fallback_Clock_Address()
{
    return QStringLiteral("192.168.4.1");
}

// The host to dial for the address text: the fallback for an empty text, a dotted quad in
// plain decimal (leading zeros dropped), a host name as written; nothing when the text is
// not an address.
std::optional<QString> Clock_Host(const QString& address);

inline bool Is_Clock_Address(const QString& address)
{
    return Clock_Host(address).has_value();
}

// The refusal of an address that is not one, naming it.
QString Invalid_Address_Text(const QString& address, bool arabic);
