#include "data/RegistroRFC.h"

#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/db/Query.h"

bool ActualizaRFCDocumento(int idRFC, const DatosRFCDocumento &d) {
    qv::db::Query &q = qry->RFCporID;
    q.close();
    q.bind(QStringLiteral("pIDRFC"), idRFC);
    q.open();
    if (q.eof()) {
        q.close();
        return true;
    }
    auto f = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    const QString rfc = f("rfc");
    const bool esProveedor = q.field(QStringLiteral("esproveedor")).asInteger() != 0;
    const int cp = d.codigoPostal.trimmed().toInt();
    const bool cambio = f("nombre") != d.nombre || f("domicilio") != d.calle || f("numexterior") != d.numExterior ||
                        f("numinterior") != d.numInterior || f("colonia") != d.colonia ||
                        q.field(QStringLiteral("codigopostal")).asInteger() != cp || f("localidad") != d.localidad ||
                        f("estado") != d.estado || f("pais") != d.pais;
    q.close();
    if (!cambio) return true;
    return func->AltaRFC(rfc, d.nombre, d.tipoPersona, d.calle, d.numExterior, d.numInterior, d.colonia, cp,
                         d.localidad, d.estado, d.pais, esProveedor, true) > 0;
}
