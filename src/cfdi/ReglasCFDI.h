#pragma once

// The SAT's validation rules of a CFDI 4.0 that its schema cannot express, as
// a stamping provider applies them: the comprobante's own (keys CFDI40xxx and
// CFDI14022x), the payments complement 2.0 (CRP20xxx), carta porte 3.1
// (CPxxx) and foreign trade 2.0 (CCExxx), each under the SAT's error key and
// the SAT's own text of it, read from the matrices of validation errors in
// data/sat/matrices.  Carta porte 2.0 and foreign trade 1.1, whose matrices
// the SAT no longer publishes, take the rules of 3.1 and 2.0 whose
// attributes their schemas share, under the later keys, and what their own
// standards state apart: a transfer's use P01 in CFDI 3.3, and TipoCambioUSD
// and TotalUSD where TipoOperacion is "2".  Only the rules that need no live SAT register (the
// taxpayers' list, the name registered for an RFC, revoked certificates) are
// here; the catalogues they read are the SAT's, in data/sat/catalogs.
//
// The same rules run before every 4.0 document is sealed (TCFD) and in the
// demo stamping service, so a document the provider would refuse is never
// sealed, and a test that stamps sees what a provider refuses.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace pugi {
class xml_node;
}

// One rule a document breaks.
struct FaltaReglaCFDI {
    QString clave;  // the SAT's key: "CFDI40105", "CRP20104", "CP154", "CCE172", "401"
    QString campo;  // the field, as the document names it: "Receptor/RegimenFiscalReceptor"
    QString texto;  // the SAT's text of the rule, and what the document holds
};

struct OpcionesReglasCFDI {
    // The moment the document is stamped.  When given, a document whose
    // Fecha (the local time of its place of issue) is more than 72 hours
    // before it, or after it, breaks rule 401, as a provider refuses it.
    QDateTime momentoTimbrado;
};

// The key a provider answers a document out of the 72 hours with.
inline constexpr const char *ClaveFechaFueraDeRango = "401";

// True when a document issued at `emision` may be stamped at `momento`: not
// before its date and at most 72 hours after it (rule 401).
inline bool DentroDelPlazoDeTimbrado(const QDateTime &emision, const QDateTime &momento) {
    const qint64 segundos = emision.secsTo(momento);
    return segundos >= 0 && segundos <= 72 * 3600;
}

// Every rule the comprobante (the document's root element, CFDI 4.0) breaks,
// in the order of the matrices; of a CFDI 3.3, the 72 hours and the rules of
// its complements (carta porte 2.0, foreign trade 1.1) alone.  Raises ECFDError when a catalogue or a
// matrix the rules read cannot be found.
QList<FaltaReglaCFDI> FaltasReglasCFDI(const pugi::xml_node &comprobante, const OpcionesReglasCFDI &opciones = {});

// The same from the document's XML text; a text that is not XML breaks
// CFDI40999 ("Error no clasificado").
QList<FaltaReglaCFDI> FaltasReglasCFDIDeXml(const QByteArray &xml, const OpcionesReglasCFDI &opciones = {});

// "CFDI40105 (FormaPago): El campo FormaPago no contiene el valor "99". …"
QString TextoFaltaReglaCFDI(const FaltaReglaCFDI &falta);

// Raises ECFDError when the comprobante breaks a rule: "El CFDI no cumple las
// reglas de validación del SAT:" and a line per rule with its key and field.
// A 4.0 comprobante is checked whole, a 3.3 one for its complements.
void ExigirReglasCFDI(const pugi::xml_node &comprobante);

// The same text, empty when the comprobante breaks no rule: what a window
// shows when it checks the document it is about to save, before writing it.
QString TextoReglasCFDI(const pugi::xml_node &comprobante);

// The SAT's text of a key, from its matrix; empty when the matrices have none.
QString TextoDeClaveSat(const QString &clave);

// A tariff item of foreign trade 2.0's catalogue (c_FraccionArancelaria):
// its ten digits, its text and its unit of measure (UMT, a c_UnidadAduana
// key); `clave` empty when the catalogue has no such item in force.
struct FraccionArancelariaSat {
    QString clave, texto, unidad;
};

// The item as the SAT's catalogue holds it in force on that date (from its
// start of validity to its end, when it has one).  Raises ECFDError when the
// catalogue cannot be found.
FraccionArancelariaSat FraccionArancelariaVigente(const QString &clave, const QDate &fecha);

// Empty when a CFDI 4.0 export of that date may name the item, and, given a
// customs unit, that unit; otherwise why not, in a clerk's words.  What the
// invoice's capture refuses before the document is built (a catalogue that
// cannot be read is told, not raised).
QString ErrorFraccionArancelaria(const QString &clave, const QString &unidadAduana, const QDate &fecha);
