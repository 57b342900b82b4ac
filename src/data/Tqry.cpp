/*
 * Gives the firm's shared named queries their SQL text and holds the code that works on top of
 * them. The constructor takes the business connection and runs the prepare methods, so a caller
 * later has only to bind, open, read and close. UpdateFiltro is handled apart: its text is written
 * at each reset, from a column name checked against a fixed list. The calculated-field methods
 * read the current row of a query the caller has open; those that run a statement of their own
 * first demand that this query holds its whole result.
 */
#include "data/Tqry.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/StoredProc.h"

#include <cmath>

// Null until start-up code assigns the instance; the constructor does not set it.
Tqry *qry = nullptr;

// dbmAdministrativo is dereferenced here, so it must exist before this object is created. cnn_ is
// declared ahead of the queries in the class, which matters because members are initialised in
// declaration order and each query takes cnn_. Being a reference, it ties the queries to that one
// connection object for their whole life.
Tqry::Tqry() : cnn_(dbmAdministrativo->cnnAdministrativo) {
    preparaEmpresas();
    preparaClientes();
    preparaFacturas();
    preparaDocumentos();
    preparaBancos();
    preparaContabilidad();
    preparaTransportes();
}

void Tqry::preparaEmpresas() {
    // The one-row subselect x is the anchor of both left joins, so a row comes back even when the
    // company does not exist, with its columns NULL. For company 3 and a branch that belongs to
    // company 4, the company's columns are filled and the branch's are NULL. The suc aliases keep
    // the branch's address apart from the company's columns of the same name.
    EmisorDocumento.setSql(QStringLiteral(
        "SELECT e.idempresa, e.razonsocial, e.rfcempresa, e.calle, e.numexterior, e.numinterior, e.delegacion, "
        "e.colonia, e.codigopostal, e.localidad, e.estado, s.idsucursal, s.numsucursal, s.razonsocial AS "
        "razonsocialsuc, s.calle AS callesuc, s.colonia AS coloniasuc, s.codigopostal AS codigopostalsuc, "
        "s.localidad AS localidadsuc, s.estado AS estadosuc FROM (SELECT 1 AS uno) x "
        "LEFT JOIN empresas e ON e.idempresa = :pIDEmpresa "
        "LEFT JOIN sucursales s ON s.idsucursal = :pIDSucursal AND s.idempresa = :pIDEmpresa"));
    EmpresasporID.setSql(QStringLiteral("SELECT * FROM vista_empresas_datos_completos WHERE idempresa = :pIDEmpresa"));
    // The branch id alone is not enough: a branch of another company gives no match.
    SucursalesporID.setSql(QStringLiteral(
        "SELECT * FROM vista_sucursales_datos_completos WHERE idsucursal = :pIDSucursal AND idempresa = :pIDEmpresa"));
    // The user registry lives in the central database: these two run while
    // the business connection points at it (company entry).
    UsuariosporReg.setSql(QStringLiteral(R"(SELECT DISTINCT nomcliente FROM conta_general.vista_usuarios_contabilidad
WHERE idregimen = :pIDRegimen AND idcontador = :pIDContador AND escontador = 1
ORDER BY nomcliente)"));
    // Takes one nomcliente, such as a name listed by UsuariosporReg, and reads its full rows under
    // the same accountant condition.
    UsuariosporCorp.setSql(QStringLiteral(R"(SELECT * FROM conta_general.vista_usuarios_contabilidad
WHERE nomcliente = :pNomCliente AND idcontador = :pIDContador AND escontador = 1)"));
    EmpresasFolios.setSql(QStringLiteral("SELECT * FROM vista_empresas_folios WHERE idempresa = :pIDEmpresa"));
    EmpresasCorreo.setSql(QStringLiteral("SELECT * FROM vista_empresas_correo WHERE idempresa = :pIDEmpresa"));
    PACsporID.setSql(QStringLiteral("SELECT * FROM conta_general.vista_pacs WHERE idpac = :pIDPAC"));
    // Also used inside ChequesContaporIDtotalchequeletra, which closes and rebinds it; do not keep
    // it open while reading that field.
    Monedas.setSql(
        QStringLiteral("SELECT idmoneda, nummoneda, tipomoneda, descripcion, simbolo FROM vista_monedas WHERE "
                       "tipomoneda = :pTipoMoneda"));
    MetodosPago.setSql(QStringLiteral(
        "SELECT idmetodopago, nummetodo, metodopago, clavemetodo FROM vista_metodos_pago ORDER BY nummetodo"));
    UnidadesMed.setSql(QStringLiteral(
        "SELECT idunidadmed, nomunidadmed, descripcion, nomfijo FROM vista_unidades_medida ORDER BY nomunidadmed"));
    UnidadesMedEmp.setSql(
        QStringLiteral("SELECT nomunidadmed FROM vista_unidades_medida_empresas WHERE idempresa = :pIDEmpresa"));
    TipoOperacion.setSql(
        QStringLiteral(R"(SELECT idtipooperacion, titulo, nomtipooperacion, numtipooperacion, tipooperacion, prioridad
FROM vista_tipo_operacion WHERE tipooperacion = :pTipoOperacion)"));
    // A wording the item already holds is not written again (its row and
    // its description index left as they are).
    ProductosMod.setSql(QStringLiteral("UPDATE productos SET descripcion = :pDescripcion WHERE idproducto = "
                                       ":pIDProducto AND descripcion <> :pDescripcion"));
}

// --- Account-filter reset ----------------------------------------------------

const QStringList &Tqry::ColumnasFiltro() {
    // Built once, at the first call. The names must stay in lower case, because
    // EjecutaUpdateFiltro lowers the requested name before looking it up here.
    static const QStringList columnas = {QStringLiteral("filtroprovbienes"),      QStringLiteral("filtroprovservicios"),
                                         QStringLiteral("filtroprovextranjeros"), QStringLiteral("filtrocajachica"),
                                         QStringLiteral("filtropolizascheque"),   QStringLiteral("filtroprogpagos"),
                                         QStringLiteral("filtrofacturacion"),     QStringLiteral("filtronotacargocte"),
                                         QStringLiteral("filtronotacredcte"),     QStringLiteral("filtroacreeddiv"),
                                         QStringLiteral("filtroactivos"),         QStringLiteral("filtronotacargoprov"),
                                         QStringLiteral("filtronotacredprov"),    QStringLiteral("filtrobancos"),
                                         QStringLiteral("filtrogastosflete"),     QStringLiteral("filtropolizasdiario"),
                                         QStringLiteral("filtrocredinfoemp")};
    return columnas;
}

int Tqry::EjecutaUpdateFiltro(const QString &columnaFiltro, int idEmpresa, int idCtaMayor) {
    // " FiltroBancos " becomes "filtrobancos", found at index 13 of the list.
    const QString columna = columnaFiltro.trimmed().toLower();
    // The column name is the one part of the statement that cannot be bound:
    // only the known filter columns are accepted, written from our own list.
    const int i = int(ColumnasFiltro().indexOf(columna));
    // indexOf gives -1 for an unknown name. The throw comes before UpdateFiltro is touched, and
    // the message shows the name as the caller wrote it.
    if (i < 0) throw qv::db::DbError(QStringLiteral("No existe el filtro de cuentas \"%1\".").arg(columnaFiltro));
    // The text differs from call to call, so the query is closed before it gets a new one.
    UpdateFiltro.close();
    // The company is matched through the accounts catalogue, by the subselect. %1 takes the column
    // and %2 the optional major-account condition. With idCtaMayor 120 the rows cleared are
    // account 120 itself and the accounts whose idctamayor is 120; with 0 or less %2 is empty and
    // the whole company is cleared.
    UpdateFiltro.setSql(
        QStringLiteral(R"(UPDATE "cuentas contables filtro" SET %1 = 0
WHERE idcuentacontable IN (SELECT idcuentacontable FROM "catalogo cuentas contables" WHERE idempresa = :pIDEmpresa%2))")
            .arg(ColumnasFiltro().at(i),
                 idCtaMayor > 0
                     ? QStringLiteral(" AND (idctamayor = :pIDCtaMayor OR idcuentacontable = :pIDCuentaMayor)")
                     : QString()));
    UpdateFiltro.bind(QStringLiteral("pIDEmpresa"), idEmpresa);
    // These two parameters exist in the text only under this same condition, so the test here and
    // the one that builds %2 must change together. Both names receive the same id.
    if (idCtaMayor > 0) {
        UpdateFiltro.bind(QStringLiteral("pIDCtaMayor"), idCtaMayor);
        UpdateFiltro.bind(QStringLiteral("pIDCuentaMayor"), idCtaMayor);
    }
    return UpdateFiltro.exec();
}

// --- Calculated fields ---------------------------------------------------------

QString Tqry::ChequesContaporIDtotalchequeletra() {
    // Must come before Monedas is opened, since that second statement runs on the same connection
    // as the cheque rows.
    exigeLecturaEntera(ChequesContaporID, "totalchequeletra");
    const QString tipoMoneda = ChequesContaporID.field(QStringLiteral("tipomoneda")).asString();
    QString simbolo;
    // Monedas is shared, so an earlier use is closed before the new currency is bound.
    Monedas.close();
    Monedas.bind(QStringLiteral("pTipoMoneda"), tipoMoneda);
    Monedas.open();
    // A NULL key means the currency is not in the catalogue; the symbol then stays empty and the
    // amount is still written out.
    if (!Monedas.field(QStringLiteral("idmoneda")).isNull())
        simbolo = Monedas.field(QStringLiteral("simbolo")).asString();
    Monedas.close();
    return TLetras::ImporteEnLetra(ChequesContaporID.field(QStringLiteral("totalcheque")).asCurrency(), tipoMoneda,
                                   simbolo);
}

// Runs no statement, so unlike the other calculated fields it does not require the query to be
// held whole.
QString Tqry::ChequesContaporIDfechaletra() const {
    const QDate fecha = ChequesContaporID.field(QStringLiteral("fecha")).asDate();
    static const char *const meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    // The local table serves when func is not set. Months count from 1 and the table from 0, so
    // May, month 5, reads meses[4].
    const QString mes = func ? func->NombreMes(fecha.month()) : QString::fromLatin1(meses[fecha.month() - 1]);
    return QStringLiteral("%1-%2 de %3").arg(fecha.day()).arg(mes).arg(fecha.year());
}

// The error names the field and carries the query's SQL, with its line breaks collapsed by
// simplified(), so the query to correct can be recognised.
void Tqry::exigeLecturaEntera(const qv::db::Query &duena, const char *campo) {
    if (!duena.fetchWhole())
        throw qv::db::DbError(
            QStringLiteral("El campo calculado «%1» consulta la base de datos mientras se leen las filas de «%2»; "
                           "esa consulta debe leerse entera.")
                .arg(QString::fromLatin1(campo), duena.sql().simplified()));
}

// Common path of the description fields: check the owning query, run the procedure with one id,
// return its pDescripcion output. The procedure named must therefore have an output of that name.
// It runs once per call, so reading the field on 50 rows makes 50 calls.
QString Tqry::descripcion(const qv::db::Query &duena, const char *campo, const char *procedimiento,
                          const char *parametro, qint64 id) {
    exigeLecturaEntera(duena, campo);
    qv::db::StoredProc sp(cnn_, QString::fromLatin1(procedimiento));
    sp.setParam(QString::fromLatin1(parametro), id);
    sp.execute();
    return sp.output(QStringLiteral("pDescripcion")).asString();
}

// Needs idcheque in the select list of ChequesContaporID; preparaBancos sets that query to be
// fetched whole, which lets the check pass.
QString Tqry::ChequesContaporIDdesccheque() {
    return descripcion(ChequesContaporID, "desccheque", "stpDescCheque;1", "pIDCheque",
                       ChequesContaporID.field(QStringLiteral("idcheque")).asInt64());
}

// InformeCargaDet must likewise be set to fetch whole and return idfactura, or this throws instead
// of giving a text.
QString Tqry::InformeCargaDetdescdetalle() {
    return descripcion(InformeCargaDet, "descdetalle", "stpDescFacTrans;1", "pIDFactura",
                       InformeCargaDet.field(QStringLiteral("idfactura")).asInt64());
}
