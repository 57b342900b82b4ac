/*
 * Keeps the RFC register in step with what a sales document states, adding a row when the two
 * differ. One overload reads the row by id and hands a copy to the other, which takes a row
 * already read; the comparison and the write both happen in registraSiCambia.
 */
#include "data/RegistroRFC.h"

#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

namespace {

// The register row's columns as `campo` gives them, against the document's.
template <class Campo>
bool registraSiCambia(const Campo &campo, const DatosRFCDocumento &d) {
    const auto f = [&campo](const char *c) { return campo(c).asString(); };
    const QString rfc = f("rfc");
    const bool esProveedor = campo("esproveedor").asInteger() != 0;
    // The postal code is compared as a number: "06700" counts as 6700, and an empty or non-numeric
    // text as 0.
    const int cp = d.codigoPostal.trimmed().toInt();
    // tipoPersona is not compared; it only goes along with a new row.
    const bool cambio = f("nombre") != d.nombre || f("domicilio") != d.calle || f("numexterior") != d.numExterior ||
                        f("numinterior") != d.numInterior || f("colonia") != d.colonia ||
                        campo("codigopostal").asInteger() != cp || f("localidad") != d.localidad ||
                        f("estado") != d.estado || f("pais") != d.pais;
    if (!cambio) return true;
    return func->AltaRFC(rfc, d.nombre, d.tipoPersona, d.calle, d.numExterior, d.numInterior, d.colonia, cp,
                         d.localidad, d.estado, d.pais, esProveedor, true) > 0;
}

}  // namespace

bool ActualizaRFCDocumento(int idRFC, const DatosRFCDocumento &d) {
    qv::db::Query &q = qry->RFCporID;
    q.close();
    q.bind(QStringLiteral("pIDRFC"), idRFC);
    q.open();
    if (q.eof()) {
        q.close();
        return true;
    }
    // The row is copied out before the register is written to.
    qv::db::MemTable fila;
    q.fetchAll(fila);
    q.close();
    return ActualizaRFCDocumento(fila, d);
}

bool ActualizaRFCDocumento(const qv::db::MemTable &fila, const DatosRFCDocumento &d) {
    if (fila.rowCount() == 0) return true;
    return registraSiCambia([&fila](const char *c) { return fila.fieldAt(0, QString::fromLatin1(c)); }, d);
}
