#pragma once

#include <QString>

// The identifiers the waybill's carta porte rows carry.
namespace qv::sales {

// A new carta porte id: "CCC" and 33 characters of a new GUID in upper-case
// registry form (the last five digits of its first group and its four other
// groups with their hyphens), 36 characters in all; the header row and the
// 3.1 complement carry the same value.
QString generaIdCCP();

// A location id: "OR" (origin) or "DE" (destination) and its number padded
// with zeros to six digits; a longer number is kept whole.
QString idUbicacionCP(bool origen, qint64 numero);

}  // namespace qv::sales
