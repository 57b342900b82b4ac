#pragma once

#include "cfdi/TVersionCFD.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace pugi {
class xml_node;
}

// The original string ("cadena original") of a comprobante, built node by node
// in the order of the SAT's published rules for CFDI 3.2, 3.3 and 4.0 and the
// complements the system handles, without an XSLT processor.  The result is
// UTF-8: "||" + the values joined by "|" + "||", whitespace normalised.
//
// Values are read from the element itself: a missing attribute or node reads
// as empty.  Elements are matched by their local name, and the comprobante's
// own complements by their namespace URI and local name, as the SAT's
// transformations do: the prefixes a document uses ("cfdi:", "c:", a default
// namespace) make no difference.  Only a complement whose prefix is declared
// nowhere (a document put together in memory) is recognised by the usual
// prefix in its name ("cce11", "cce20", "pago10", "pago20", "cartaporte20",
// "cartaporte30", "cartaporte31", "iedu:instEducativas") or by the local name
// ("PrestadoresDeServiciosDeCFD", "detallista", "ImpuestosLocales",
// "Donatarias", "Divisas", "NotariosPublicos", "parcialesconstruccion").
//
// A required field the document lacks is written empty, an optional one left
// out, and every value as the document has it, as the SAT's transformations
// do.  A document with a complement no sequence here writes gets the string
// of the SAT's own transformation (CadenaXslt.h), and one the transformation
// has no template for is refused with ECFDError.

// Told about every complement section that was read, with the name of the
// holder module that keeps that complement ("TTimbre" is never told: the stamp
// is no part of the string), so the engine can load each into its holder.
using ComplementoLeido = std::function<void(const QString &modulo, const pugi::xml_node &elemento)>;

// The comprobante element is the document's root.  Versions 2.0, 2.2 and 3.0
// have no sequence: their string is "|".
QByteArray CadenaOriginalComprobante(const pugi::xml_node &comprobante, TVersionCFD version,
                                     const ComplementoLeido &alLeer = {});

// The same from the document's XML text (UTF-8).  A 4.0 document is written
// as its text is read, without a tree, unless a part of it stands out of the
// string's order or the complements are to be handed to their holders.
// Raises ECFDError when the text is not a well-formed XML document ("El XML
// del comprobante no es válido: " and the reason with its line).
QByteArray CadenaOriginalDeXml(const QByteArray &xml, TVersionCFD version, const ComplementoLeido &alLeer = {});

// The original string of the SAT's digital certification stamp, from its
// element: "||" + version, UUID, stamp date, (RFC of the provider, legend when
// present, for 3.3 and 4.0), CFD seal, SAT certificate number + "||".  Stamp
// 1.0 (CFDI 3.2) reads the lower camel case names.
QByteArray CadenaOriginalTimbre(const pugi::xml_node &timbre, TVersionCFD version);
