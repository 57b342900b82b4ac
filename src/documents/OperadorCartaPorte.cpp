/*
 * Looks up a transport operator by id or by number and composes a one-line address from the
 * result. Both lookups share one query on vista_figuras_transporte, restricted to figures of type
 * 'Operador', and report through their bool whether a row was found. They run on the connection of
 * dbmAdministrativo, which must exist by then.
 */
#include "documents/OperadorCartaPorte.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"

namespace qv::documents {

namespace {
// The condition is appended to the SQL as it stands, so it has to be a fixed text whose
// placeholder matches nombre; the value itself travels as a bound parameter. Only the first row is
// read.
bool leeOperador(const QString &condicion, const QString &nombre, const QVariant &valor, OperadorCP &o) {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idfiguratransporte, numfigura, rfcfigura, nombrefigura, numlicencia, "
                                   "numregidtribfigura, calle, numeroexterior, numerointerior, nomcolonia, "
                                   "nomlocalidad, referencia, nommunicipio, estado, codigopostal, cvecolonia, "
                                   "cvelocalidad, cvemunicipio, cveestado, idcatpais, cvepais, nompais "
                                   "FROM vista_figuras_transporte WHERE tipofigura = 'Operador' AND ") +
                        condicion);
    q.bind(nombre, valor);
    q.open();
    if (q.eof()) return false;
    const auto s = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString().trimmed(); };
    // Reset only after a row is found: a failed search leaves the caller's record as it was, and a
    // successful one keeps nothing from a previous operator.
    o = {};
    o.idFigura = int(q.field(QStringLiteral("idfiguratransporte")).asInt64());
    o.numFigura = int(q.field(QStringLiteral("numfigura")).asInt64());
    o.rfc = s("rfcfigura");
    o.nombre = s("nombrefigura");
    o.numLicencia = s("numlicencia");
    o.numRegIdTrib = s("numregidtribfigura");
    o.calle = s("calle");
    o.numExterior = s("numeroexterior");
    o.numInterior = s("numerointerior");
    o.colonia = s("nomcolonia");
    o.localidad = s("nomlocalidad");
    o.referencia = s("referencia");
    o.municipio = s("nommunicipio");
    o.estado = s("estado");
    o.codigoPostal = s("codigopostal");
    o.cveColonia = s("cvecolonia");
    o.cveLocalidad = s("cvelocalidad");
    o.cveMunicipio = s("cvemunicipio");
    o.cveEstado = s("cveestado");
    o.idCatPais = int(q.field(QStringLiteral("idcatpais")).asInt64());
    o.cvePais = s("cvepais");
    o.nomPais = s("nompais");
    return true;
}
}  // namespace

bool leeOperadorPorID(int idFigura, OperadorCP &o) {
    // An id of 0 or less means no operator chosen and answers false without a query; the search by
    // number has no such shortcut.
    return idFigura > 0 && leeOperador(QStringLiteral("idfiguratransporte = :i"), QStringLiteral("i"), idFigura, o);
}

bool leeOperadorPorNumero(int numFigura, OperadorCP &o) {
    return leeOperador(QStringLiteral("numfigura = :n"), QStringLiteral("n"), numFigura, o);
}

QString domicilioOperador(const OperadorCP &o) {
    QString d;
    // Each separator is added only together with its value, so blank parts leave no stray "COL."
    // or "C.P.". Street "Norte", number "12", colony "Centro" and postcode "44100" give "Norte #
    // 12, COL. Centro C.P. 44100".
    const auto parte = [&d](const QString &antes, const QString &valor) {
        if (!valor.trimmed().isEmpty()) d += antes + valor.trimmed();
    };
    parte(QString(), o.calle);
    parte(QStringLiteral(" # "), o.numExterior);
    parte(QStringLiteral(" "), o.numInterior);
    parte(QStringLiteral(", COL. "), o.colonia);
    parte(QStringLiteral(" "), o.localidad);
    parte(QStringLiteral(" "), o.municipio);
    parte(QStringLiteral(", "), o.estado);
    parte(QStringLiteral(" C.P. "), o.codigoPostal);
    parte(QStringLiteral(" "), o.nomPais);
    parte(QStringLiteral(" Ref: "), o.referencia);
    return d;
}

}  // namespace qv::documents
