#pragma once

#include "data/Tfunc.h"

#include <QString>
#include <vector>

// The identifiers the waybill's carta porte rows carry.
namespace qv::documents {

// A new carta porte id: "CCC" and 33 characters of a new GUID in upper-case
// registry form (the last five digits of its first group and its four other
// groups with their hyphens), 36 characters in all; the header row and the
// 3.1 complement carry the same value.
QString generaIdCCP();

// When set, what generaIdCCP gives instead of a new GUID: a test whose
// document must keep its bytes fixes the id.
extern QString (*IdCCPFijo)();

// A location id: "OR" (origin) or "DE" (destination) and its number padded
// with zeros to six digits; a longer number is kept whole.
QString idUbicacionCP(bool origen, qint64 numero);

// Numbers the locations of one carta porte inside the unit of work that
// stores them, one counter per location type, and writes each location's id
// from its number.  A location without number takes its counter's next, and
// a number above those of its type before it in the carta porte; one with a
// number keeps it, or, when `propuestos` (numbers a window showed before the
// save), keeps it only while no stored location of its type holds it and
// takes the next otherwise.  No number given here is one given before to
// another location of its type in the carta porte.
// The number a new location of the type would take now, read without taking
// it: what a window shows before its save.
qint64 ubicacionCPMostrada(const QString &tipoUbicacion);

void numeraUbicacionesCP(std::vector<Tfunc::CartaPorteUbicacion> &ubicaciones, bool propuestos);

}  // namespace qv::documents
