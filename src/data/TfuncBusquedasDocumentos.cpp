// Small lookups of one attribute of a row known by its id (accounts,
// products, invoices, remissions, loans) or of one catalogue row known by its
// name, prices of accounts, documents by CFDI UUID and the direct update of
// an invoice line.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncBusquedas.h"
#include "data/TfuncPrestamos.h"

// One statement serves the account lookups below, which differ in the column they read. A new
// attribute must be added to this list first. idcuentacontable has to stay in it, because
// textoDeCuenta uses it to see whether the account was found.
const char *const sqlCuentaPorID = R"(SELECT idcuentacontable, nomctamayor, nomctamayorfijo, numcuentacontable,
       nomcuentacontable, nomcuentafijo, porcentajeieps
FROM vista_cuentas_contables WHERE idcuentacontable = :id)";

namespace {

// Tests the account's id and then reads the requested column, so whether the account exists does
// not depend on that column having a value. columna must be in the statement's select list. An
// unknown account gives a null QString.
QString textoDeCuenta(qv::db::Query &q, int idCuenta, const char *columna) {
    LecturaBusqueda l(q);
    l.bind("id", idCuenta);
    return l.abre("idcuentacontable") ? l.texto(columna) : QString();
}

}  // namespace

QString Tfunc::NomCtaMayorPorID(int idCuenta) {
    return textoDeCuenta(consulta(sqlCuentaPorID), idCuenta, "nomctamayor");
}

QString Tfunc::NomCtaMayorFijoPorID(int idCuenta) {
    return textoDeCuenta(consulta(sqlCuentaPorID), idCuenta, "nomctamayorfijo");
}

QString Tfunc::NumCuentaPorID(int idCuenta) {
    return textoDeCuenta(consulta(sqlCuentaPorID), idCuenta, "numcuentacontable");
}

QString Tfunc::NomCuentaPorID(int idCuenta) {
    return textoDeCuenta(consulta(sqlCuentaPorID), idCuenta, "nomcuentacontable");
}

QString Tfunc::NomCuentaFijoPorID(int idCuenta) {
    return textoDeCuenta(consulta(sqlCuentaPorID), idCuenta, "nomcuentafijo");
}

// Here the percentage itself, and not the account's id, is what abre is given; when that fails the
// answer is a default Rate. TasaIEPSCuenta builds on this value.
qv::Rate Tfunc::PorcentajeIEPSCuenta(int idCuenta) {
    LecturaBusqueda l(consulta(sqlCuentaPorID));
    l.bind("id", idCuenta);
    return l.abre("porcentajeieps") ? l.tasa("porcentajeieps") : qv::Rate();
}

qv::Rate Tfunc::TasaIEPSCuenta(int idCuenta) {
    // Works on the raw integer of the rate. 1250 gives (1250 + 50) / 100 = 13 and 1249 gives 1299
    // / 100 = 12. Integer division cuts toward zero, so a negative value is turned positive,
    // rounded and turned back: -1250 gives -13, where adding 50 directly would give -12.
    const qint64 p = PorcentajeIEPSCuenta(idCuenta).raw();
    // ÷ 100, half away from zero (exact for a percentage of up to eight decimals).
    return qv::Rate::fromRaw(p >= 0 ? (p + 50) / 100 : -((-p + 50) / 100));
}

qv::Rate Tfunc::PorcentajeIEPSProducto(int idProducto) {
    LecturaBusqueda l(
        consulta("SELECT idproducto, porcentajeieps FROM vista_productos_datos_completos WHERE idproducto = :id"));
    l.bind("id", idProducto);
    return l.abre("porcentajeieps") ? l.tasa("porcentajeieps") : qv::Rate();
}

QString Tfunc::NomProveedorFactura(int idFactura) {
    LecturaBusqueda l(consulta("SELECT nomproveedor FROM vista_facturas_datos_principales WHERE idfactura = :id"));
    l.bind("id", idFactura);
    return l.abre("nomproveedor") ? l.texto("nomproveedor") : QString();
}

QString Tfunc::NomTipoPolizaPorID(int idTipoPoliza) {
    LecturaBusqueda l(consulta("SELECT idtipopoliza, nomtipopoliza FROM vista_tipo_polizas WHERE idtipopoliza = :id"));
    l.bind("id", idTipoPoliza);
    return l.abre("idtipopoliza") ? l.texto("nomtipopoliza") : QString();
}

// Reads the catalogue row by row and compares in Qt, so letter case is ignored by Qt's rules,
// accented letters included, and not by the database's. Of several names equal in that sense, the
// one with the lowest idtipooperacion wins. No match gives a null QString.
QString Tfunc::TipoOperacionPorNombre(const QString &nomTipoOperacion) {
    LecturaBusqueda l(
        consulta("SELECT nomtipooperacion, tipooperacion FROM vista_tipo_operacion ORDER BY idtipooperacion"));
    for (l.abreFilas(); !l->eof(); l->next())
        if (QString::compare(l.texto("nomtipooperacion"), nomTipoOperacion, Qt::CaseInsensitive) == 0)
            return l.texto("tipooperacion");
    return {};
}

// A policy can have many accounting entries; the movement number is taken from the one with the
// lowest idcontabilidad.
int Tfunc::NumMovimientoPoliza(int idPoliza) {
    LecturaBusqueda l(consulta(R"(SELECT nummovimiento FROM vista_contabilidad WHERE idpoliza = :id
ORDER BY idcontabilidad LIMIT 1)"));
    l.bind("id", idPoliza);
    return l.abre("nummovimiento") ? l.positivo("nummovimiento") : 0;
}

// iddocumento is matched together with documento = 'Caja', since the same id may belong to a
// document of another kind. Entries with a reference in documentoref are passed over, and so are
// those where it is null, because a null does not equal the empty text.
int Tfunc::NumMovimientoCaja(int idCajaChica) {
    LecturaBusqueda l(consulta(R"(SELECT nummovimiento FROM vista_contabilidad
WHERE documento = 'Caja' AND iddocumento = :id AND documentoref = ''
ORDER BY idcontabilidad LIMIT 1)"));
    l.bind("id", idCajaChica);
    return l.abre("nummovimiento") ? l.positivo("nummovimiento") : 0;
}

int Tfunc::NumPrefacturaPorID(int idPrefactura) {
    LecturaBusqueda l(consulta("SELECT numprefactura FROM prefacturas WHERE idprefactura = :id"));
    l.bind("id", idPrefactura);
    return l.abre("numprefactura") ? l.positivo("numprefactura") : 0;
}

int Tfunc::NumFacturaPorID(int idFactura) {
    LecturaBusqueda l(consulta("SELECT numfactura FROM facturas WHERE idfactura = :id"));
    l.bind("id", idFactura);
    return l.abre("numfactura") ? l.positivo("numfactura") : 0;
}

// A remission linked to several invoices answers with the number from its first link, the one with
// the lowest idfacturaremision.
int Tfunc::NumFacturaRemision(int idRemision) {
    LecturaBusqueda l(consulta(R"(SELECT numfactura FROM vista_facturas_remision WHERE idremision = :id
ORDER BY idfacturaremision LIMIT 1)"));
    l.bind("id", idRemision);
    return l.abre("numfactura") ? l.entero("numfactura") : 0;
}

// Composes settlement number, date, truck type and truck number into one text, or returns a null
// QString when the remission is in no settlement.
QString Tfunc::TextoLiquidacionRemision(int idRemision) {
    LecturaBusqueda l(consulta(R"(SELECT idliquidacionregistro, numliquidacion, fechaliquidacion, tipocamion, numcamion
FROM vista_liquidaciones_de_camiones_registro WHERE idremision = :id
ORDER BY idliquidacionregistro LIMIT 1)"));
    l.bind("id", idRemision);
    if (!l.abre("idliquidacionregistro")) return {};
    // A null date becomes an empty text while the separators stay: settlement 15 of truck 8, type
    // "Rabón", then reads "15  , Rabón: 8".
    const QString fecha =
        l.nulo("fechaliquidacion") ? QString() : l.fecha("fechaliquidacion").toString(QStringLiteral("dd/MM/yyyy"));
    return QString::number(l.entero("numliquidacion")) + QStringLiteral("  ") + fecha + QStringLiteral(", ") +
           l.texto("tipocamion") + QStringLiteral(": ") + QString::number(l.entero("numcamion"));
}

// porcentajeIVA has to equal the stored porcentajeiva; there is no rounding or range. When the
// invoice has no lines at that percentage, SUM gives null and the answer is a zero amount.
qv::Currency Tfunc::SubtotalFacturaPorIVA(int idFactura, qv::Currency porcentajeIVA) {
    LecturaBusqueda l(consulta(R"(SELECT SUM(subtotal) AS subtotal FROM vista_facturas_detalles_porcentajes
WHERE porcentajeiva = :porcentaje AND idfactura = :id)"));
    l.bind("porcentaje", porcentajeIVA).bind("id", idFactura);
    return l.abre("subtotal") ? l.importe("subtotal") : qv::Currency();
}

// The limit in force is that of the newest detail row: with limits of 5000 in row 10 and 8000 in
// row 14, the result is 8000. The descending order is what makes it the latest one.
qv::Currency TfuncPrestamos::LimiteCreditoPrestamo(int idPrestamo) {
    LecturaBusqueda l(f_.consulta(R"(SELECT limitecredito FROM "prestamos detalles" WHERE idprestamo = :id
ORDER BY idprestamodetalle DESC LIMIT 1)"));
    l.bind("id", idPrestamo);
    return l.abre("limitecredito") ? l.importe("limitecredito") : qv::Currency();
}

// Returns 0 when the type is not in the catalogue, and the lowest id when it is there more than
// once. IDTipoUsuario follows the same rule.
int Tfunc::IDTipoFactura(const QString &tipoFac) {
    LecturaBusqueda l(consulta(R"(SELECT idtipofac FROM vista_tipos_facturas WHERE tipofac = :tipo
ORDER BY idtipofac LIMIT 1)"));
    l.bind("tipo", tipoFac);
    return l.abre("idtipofac") ? l.entero("idtipofac") : 0;
}

int Tfunc::IDTipoUsuario(const QString &tipoUsuario) {
    LecturaBusqueda l(consulta(R"(SELECT idtipousuario FROM conta_general.vista_tipos_usuario
WHERE tipousuario = :tipo ORDER BY idtipousuario LIMIT 1)"));
    l.bind("tipo", tipoUsuario);
    return l.abre("idtipousuario") ? l.entero("idtipousuario") : 0;
}

QString Tfunc::ClaveChequePorTipo(const QString &tipoCheque) {
    LecturaBusqueda l(consulta(R"(SELECT clavecheque FROM vista_tipos_cheque WHERE tipocheque = :tipo
ORDER BY idtipocheque LIMIT 1)"));
    l.bind("tipo", tipoCheque);
    return l.abre("clavecheque") ? l.texto("clavecheque") : QString();
}

namespace {

// Shared by the suffix and nationality lookups. The ORDER BY makes both read the same row when a
// country name is repeated, so the two values belong together.
const char *const sqlPaisPorNombre =
    "SELECT sufijo, nacionalidad FROM vista_paises WHERE nompais = :nombre ORDER BY idpais LIMIT 1";

}  // namespace

QString Tfunc::SufijoPaisPorNombre(const QString &nomPais) {
    LecturaBusqueda l(consulta(sqlPaisPorNombre));
    l.bind("nombre", nomPais);
    return l.abre("sufijo") ? l.texto("sufijo") : QString();
}

QString Tfunc::NacionalidadPaisPorNombre(const QString &nomPais) {
    LecturaBusqueda l(consulta(sqlPaisPorNombre));
    l.bind("nombre", nomPais);
    return l.abre("nacionalidad") ? l.texto("nacionalidad") : QString();
}

qv::Currency Tfunc::PrecioCuentaAFecha(int idCuenta, const QDate &fecha) {
    // The price in force that day: registered on it (at any hour) or before.
    LecturaBusqueda l(consulta(R"(SELECT precio FROM vista_productos_cuentas
WHERE idcuentacontable = :id AND fecha < :diasiguiente
ORDER BY fecha DESC LIMIT 1)"));
    // The bound is the start of the next day and is excluded. A price registered at 17:00 on the
    // requested day passes, and one at 00:00 of the following day does not. Comparing with the day
    // itself would lose prices registered after midnight.
    l.bind("id", idCuenta).bind("diasiguiente", fecha.addDays(1));
    return l.abre("precio") ? l.importe("precio") : qv::Currency();
}

// Looks inside the given month alone and takes its latest price. Unlike PrecioCuentaAFecha, it
// does not fall back on an earlier price: a month without one gives zero.
qv::Currency Tfunc::PrecioCuentaFijaMes(const QString &nomCuentaFijo, int ejercicio, int mes) {
    // Fixed names repeat in every company's chart: the current company's.
    LecturaBusqueda l(consulta(R"(SELECT precio FROM vista_productos_cuentas
WHERE idempresa = :idempresa AND year(fecha) = :ejercicio AND month(fecha) = :mes AND nomcuentafijo = :fijo
ORDER BY fecha DESC LIMIT 1)"));
    l.bind("idempresa", sesionBusqueda().IDEmpresa).bind("ejercicio", ejercicio).bind("mes", mes);
    l.bind("fijo", nomCuentaFijo);
    return l.abre("precio") ? l.importe("precio") : qv::Currency();
}

// --- Documents by UUID ---------------------------------------------------------
// A UUID identifies one document in the whole database, whichever company
// registered it: an XML file is not registered twice.  Invoices and notes are
// compared on upper(trim(uuid)), the expression their lookup indexes hold
// (facturas_uuid_busqueda, notas_uuid_busqueda), so a UUID stored in lower
// case or with blanks is still found without reading the whole table.

namespace {

// Has to produce the same form as the SQL expressions it is compared with: " ab12-f " becomes
// "AB12-F". If one side changed without the other, stored documents would no longer be found.
QString uuidNormal(const QString &uuid) {
    return uuid.trimmed().toUpper();
}

}  // namespace

// The type is part of the search, so a UUID registered under another tipofactura gives 0, as does
// one that is not registered at all.
int Tfunc::IDFacturaPorUUID(const QString &tipoFactura, const QString &uuid) {
    LecturaBusqueda l(consulta(R"(SELECT idfactura FROM facturas
WHERE upper(trim(uuid)) = :uuid AND tipofactura = :tipo ORDER BY idfactura LIMIT 1)"));
    l.bind("tipo", tipoFactura).bind("uuid", uuidNormal(uuid));
    return l.abre("idfactura") ? l.positivo("idfactura") : 0;
}

int Tfunc::IDNotaPorUUID(const QString &tipoFactura, const QString &uuid) {
    LecturaBusqueda l(consulta(R"(SELECT idnota FROM notas
WHERE upper(trim(uuid)) = :uuid AND tipofactura = :tipo ORDER BY idnota LIMIT 1)"));
    l.bind("tipo", tipoFactura).bind("uuid", uuidNormal(uuid));
    return l.abre("idnota") ? l.positivo("idnota") : 0;
}

// The UUID is stored on the detail lines, but the id returned is that of the petty cash record
// they belong to. If several lines carry the UUID, the lowest idcajachicadetalle decides.
// IDGastoPorUUID does the same for expenses.
int Tfunc::IDCajaChicaPorUUID(const QString &uuid) {
    LecturaBusqueda l(consulta(R"(SELECT idcajachica FROM "caja chica detalles"
WHERE TRIM(UPPER(uuid)) = :uuid ORDER BY idcajachicadetalle LIMIT 1)"));
    l.bind("uuid", uuidNormal(uuid));
    return l.abre("idcajachica") ? l.positivo("idcajachica") : 0;
}

int Tfunc::IDGastoPorUUID(const QString &uuid) {
    LecturaBusqueda l(consulta(R"(SELECT idgasto FROM "gastos detalles"
WHERE TRIM(UPPER(uuid)) = :uuid ORDER BY idgastodetalle LIMIT 1)"));
    l.bind("uuid", uuidNormal(uuid));
    return l.abre("idgasto") ? l.positivo("idgasto") : 0;
}

// A negative balance, such as -20, is returned as zero. Zero also stands for an invoice that was
// not found, so it does not prove that the invoice is paid.
qv::Currency Tfunc::SaldoAPagarFactura(int idFactura) {
    LecturaBusqueda l(consulta("SELECT saldoapagar FROM vista_facturas_datos_principales WHERE idfactura = :id"));
    l.bind("id", idFactura);
    if (!l.abre("saldoapagar")) return {};
    const qv::Currency c = l.importe("saldoapagar");
    return c > qv::Currency() ? c : qv::Currency();
}

// Changes the line's text only when its invoice belongs to the current company. A line of another
// company is answered like a missing one, with 0 and a message. On success MensajeError is not
// touched.
int Tfunc::ActualizaDescripcionFacturaDetalle(int idFacturaDetalle, const QString &descripcion) {
    qv::db::Query &q = consulta(R"(UPDATE "facturas detalles" SET descripcion = :descripcion
WHERE idfacturadetalle = :id
  AND idfactura IN (SELECT idfactura FROM facturas WHERE idempresa = :idempresa))");
    q.bind("descripcion", textoNoNulo(descripcion)).bind("id", idFacturaDetalle);
    q.bind("idempresa", sesionBusqueda().IDEmpresa);
    if (q.exec() > 0) return 1;
    MensajeError = QStringLiteral("No se encontró el renglón de la factura. ");
    return 0;
}

bool Tfunc::NomUsuarioDisponible(const QString &nomUsuario) {
    // Login names are told apart without regard to case, so "Ana" is taken
    // when "ANA" exists.
    LecturaBusqueda l(consulta(R"(SELECT COUNT(*) AS cantidad FROM conta_general.vista_usuarios
WHERE UPPER(nomusuario) = :nombre)"));
    // Upper-cased here because the statement applies UPPER to the stored name; a name bound as
    // typed would not match, and "Ana" would appear to be free.
    l.bind("nombre", nomUsuario.toUpper());
    // COUNT returns a row even when no name matches, so a free name shows up as a count of 0 and
    // not as an empty result.
    return !l.abre("cantidad") || l.entero("cantidad") <= 0;
}
