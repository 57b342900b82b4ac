// Supplier and salesman masters, salesmen's commissions with their payments,
// and the RFC register.
#include "database/procedures/ComisionVenta.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "database/procedures/MaestrosComun.h"

#include "platform/money/Currency.h"
#include "platform/os/PasswordHash.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using namespace maestros;
// Compiled in one unit with the complement procedures, whose comp::existe is
// declared in this same scope: declared here too, the two stay overloads.
using maestros::existe;

// Creates a supplier from its column values, with its subaccount under the
// major account of its type (and currency) and its RFC register row.
int creaProveedor(db::ProcContext &ctx, Fila fila) {
    // Input is read from the column row, not from the call's parameters, so altaProveedores and
    // altaProveedoresInicio can share this code. Column names are lower case, and the same row is
    // later inserted as it stands.
    const QVariant empresa = de(fila, "idempresa"), moneda = de(fila, "idmoneda");
    const qint64 numero = de(fila, "numproveedor").toLongLong();
    // A number that is absent or not numeric converts to 0 and is refused here. The number must be
    // positive because it also becomes the number of the supplier's subaccount.
    if (numero <= 0) return -116;
    // The test for a positive id comes first, so an empty currency is refused without running the
    // query. A positive id must still exist in monedas. Both cases give -109.
    if (moneda.toLongLong() <= 0 ||
        !existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM monedas WHERE idmoneda = :m"), {{"m", moneda}}))
        return -109;
    // The type is matched without regard to case or outer spaces and then replaced by its fixed
    // spelling: " bienes " becomes "Bienes". Any other text leaves tipo empty and gives -119. The
    // account name, the duplicate check and the stored row below all rely on that one spelling.
    const QString tipoDado = de(fila, "tipoproveedor").toString().trimmed();
    QString tipo;
    if (tipoDado.compare(QLatin1String("Bienes"), Qt::CaseInsensitive) == 0) tipo = QStringLiteral("Bienes");
    if (tipoDado.compare(QLatin1String("Servicios"), Qt::CaseInsensitive) == 0) tipo = QStringLiteral("Servicios");
    if (tipo.isEmpty()) return -119;
    const QString sufijo = esDolares(ctx.conn, moneda) ? QStringLiteral(" DOLARES") : QString();
    // The major account is found by a name built from type and currency. A supplier of services in
    // dollars looks for "PROVEEDORES DE SERVICIOS DOLARES", and one of goods in another currency
    // for "PROVEEDORES DE BIENES". These accounts must exist in the company's catalogue before a
    // supplier of that kind can be created.
    const qint64 mayor =
        cuentaMayor(ctx.conn, empresa, QStringLiteral("PROVEEDORES DE ") + tipo.toUpper() + sufijo);
    // The code tells the caller which major account was not found: -117 for goods, -118 for
    // services. The currency is not told apart.
    if (mayor <= 0) return tipo == QLatin1String("Bienes") ? -117 : -118;
    // A supplier number is unique only within company, type and currency. Number 5 may exist once
    // for goods and once for services, or once in each currency, but a second 5 with the same
    // three values gives -120.
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM proveedores WHERE idempresa = :e AND tipoproveedor = :t "
                              "AND idmoneda = :m AND numproveedor = :n"),
               {{"e", empresa}, {"t", tipo}, {"m", moneda}, {"n", numero}}))
        return -120;
    const QString nombre = de(fila, "nomproveedor").toString();
    // Writes the fixed spelling back into the row through the reference. Without it the table
    // would hold the text as typed, and the duplicate query above, which compares tipoproveedor
    // with a plain equals, could miss that supplier later.
    for (auto &[c, v] : fila)
        if (c == QLatin1String("tipoproveedor")) v = tipo;
    // The register row is obtained before the supplier is inserted, because its id goes into the
    // supplier's own idrfc column. The salesman's call in altaVendedores passes false for both
    // flags, whereas a supplier passes true for the first.
    fila.emplace_back(QStringLiteral("idrfc"), registroRFC(ctx, de(fila, "rfc").toString(), nombre,
                                                           de(fila, "tipopersona").toString(), true, false,
                                                           de(fila, "usuario")));
    // The supplier goes in before its subaccount, since abreSubcuenta needs the new id as the
    // owner of the account. A failed insert returns the same -120 as a number already taken.
    const qint64 id = insertaFila(ctx, QStringLiteral("proveedores"), QStringLiteral("idproveedor"), fila);
    if (id <= 0) return -120;
    const qint64 cuenta = abreSubcuenta(ctx, mayor, numero, nombre, QStringLiteral("Proveedor"), id);
    // A subaccount of that number (or name) under the major account belongs to another supplier.
    if (cuenta <= 0) return -121;
    // Closes the circle: the account was opened with the supplier's id, and now the supplier gets
    // the id of the account. This can only be done as a second step, because neither id exists
    // before its own insert.
    ejecuta(ctx.conn, QStringLiteral("UPDATE proveedores SET idcuentacontable = :c WHERE idproveedor = :i"),
            {{"c", cuenta}, {"i", id}});
    // A positive result is the new supplier's id and a negative one a refusal, so callers need
    // only look at the sign, as altaProveedoresInicio does.
    return int(id);
}

// Turns the call's parameters into a column row and leaves all checks to creaProveedor. That
// function looks up columns such as numproveedor and idempresa, which come from pNumProveedor and
// pIDEmpresa, so a parameter dropped from this list reaches it as a missing value.
int altaProveedores(db::ProcContext &ctx) {
    return creaProveedor(
        ctx, filaDeParametros(
                 ctx, {"pNumProveedor", "pIDMoneda", "pPaterno", "pMaterno", "pNombre", "pNomProveedor",
                       "pTieneSucursales", "pRFC", "pEsMatriz", "pDomicilio", "pNumExterior", "pNumInterior",
                       "pColonia", "pCodigoPostal", "pLocalidad", "pEstado", "pPais", "pTelefono1", "pTelefono2",
                       "pTelefono3", "pEmail", "pTipoPersona", "pTipoProveedor", "pFechaRegistro", "pIDEmpresa",
                       "pIDSucursal", "pTieneRetenciones", "pPorcentajeIVA", "pPorcentajeRetIVA",
                       "pPorcentajeRetISR", "pDiasCondPago", "pDiasCondEntrega", "pDiasProntoPago",
                       "pDescProntoPago", "pEsMedico", "pUsuario", "pIDCatRegimenFiscal"}));
}

// The starter suppliers: a sundry supplier of goods and one of services
// (number 1 of each type), each only when its number is still free.
int altaProveedoresInicio(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa")), moneda = ctx.value(QStringLiteral("pIDMoneda"));
    // Starts at 1 so that a run which finds both suppliers already there still returns a positive
    // result. In that case the 1 means success and is not a supplier's id.
    int ultimo = 1;
    // The texts are the exact spellings creaProveedor stores, which the query below needs because
    // it compares them as they are.
    for (const char *tipo : {"Bienes", "Servicios"}) {
        // Looking first makes the procedure repeatable. If only the supplier of goods exists, it
        // is skipped and the one of services is still created, where calling creaProveedor
        // directly would stop at -120.
        if (existe(ctx.conn,
                   QStringLiteral("SELECT COUNT(*) AS n FROM proveedores WHERE idempresa = :e AND tipoproveedor = :t "
                                  "AND idmoneda = :m AND numproveedor = 1"),
                   {{"e", empresa}, {"t", QString::fromLatin1(tipo)}, {"m", moneda}}))
            continue;
        const QString nombre = QStringLiteral("PROVEEDORES VARIOS ") + QString::fromLatin1(tipo).toUpper();
        // Only a few columns are given; the rest are left out of the row. The name carries the
        // type, as in "PROVEEDORES VARIOS BIENES", which keeps the two suppliers apart, while both
        // use the same RFC.
        const int r = creaProveedor(ctx, {{QStringLiteral("numproveedor"), 1},
                                          {QStringLiteral("idmoneda"), moneda},
                                          {QStringLiteral("nomproveedor"), nombre},
                                          {QStringLiteral("paterno"), nombre},
                                          {QStringLiteral("rfc"), QStringLiteral("XAXX010101000")},
                                          {QStringLiteral("tipopersona"), QStringLiteral("Moral")},
                                          {QStringLiteral("tipoproveedor"), QString::fromLatin1(tipo)},
                                          {QStringLiteral("localidad"), ctx.value(QStringLiteral("pLocalidad"))},
                                          {QStringLiteral("estado"), ctx.value(QStringLiteral("pEstado"))},
                                          {QStringLiteral("pais"), ctx.value(QStringLiteral("pPais"))},
                                          {QStringLiteral("fecharegistro"), ctx.value(QStringLiteral("pFechaRegistro"))},
                                          {QStringLiteral("idempresa"), empresa},
                                          {QStringLiteral("idsucursal"), ctx.value(QStringLiteral("pIDSucursal"))},
                                          {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}});
        // The first refusal ends the loop and its code goes out unchanged, for example -117 when
        // the major account for goods is lacking. The supplier of services is then not attempted.
        if (r <= 0) return r;
        // When both are created the caller receives the id of the second one, the supplier of
        // services.
        ultimo = r;
    }
    return ultimo;
}

// The work is done by modificaParte, which is told by the descriptor which table, key column, name
// column and parameters to use. The descriptor does not depend on the call, so it is built once
// and kept. The column row is handed over as a function, so it is built only when modificaParte
// asks for it.
int modProveedores(db::ProcContext &ctx) {
    static const Parte proveedor{"proveedores", "idproveedor", "nomproveedor", "pIDProveedor", "pNomProveedor", -172,
                                 true, false};
    return modificaParte(ctx, proveedor, [&] {
        // Number, type, currency, company and branch are not in this list. They decided under
        // which major account and with which number the subaccount was opened, so adding one here
        // would let the supplier drift away from its account.
        return filaDeParametros(
            ctx, {"pPaterno", "pMaterno", "pNombre", "pNomProveedor", "pRFC", "pTieneSucursales", "pEsMatriz",
                  "pDomicilio", "pNumExterior", "pNumInterior", "pColonia", "pCodigoPostal", "pLocalidad", "pEstado",
                  "pPais", "pTelefono1", "pTelefono2", "pTelefono3", "pEmail", "pTieneRetenciones", "pPorcentajeIVA",
                  "pPorcentajeRetIVA", "pPorcentajeRetISR", "pDiasCondPago", "pDiasProntoPago", "pDescProntoPago",
                  "pEsMedico", "pUsuario", "pIDCatRegimenFiscal"});
    });
}

// Only answers whether the text is one of the three; it does not correct it. Case and outer spaces
// are ignored, so "venta cobrada" passes. An empty text is refused: a salesman without commission
// must say "Ninguna".
bool tipoComisionValido(const QString &tipo) {
    for (const char *t : {"Venta realizada", "Venta cobrada", "Ninguna"})
        if (tipo.trimmed().compare(QString::fromUtf8(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A salesman's login name may be neither another salesman's nor a program
// user's of the installation.
int claveVendedorOcupada(db::ProcContext &ctx, const QString &clave, const QVariant &idVendedor) {
    // An empty login counts as free. Many salesmen may have none, and without this line the second
    // of them would collide with the first.
    if (clave.trimmed().isEmpty()) return 0;
    // The salesman's own row is left out of the search, so he can keep his login when his data is
    // changed. A new salesman has no id yet and altaVendedores passes 0, which excludes nobody
    // with a real id. Case and outer spaces do not make a login different.
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM vendedores WHERE upper(trim(nomusuario)) = :u "
                              "AND idvendedor <> :v"),
               {{"u", clave.trimmed().toUpper()}, {"v", idVendedor}}))
        return -90;
    // Declared outside the attempt and false from the start, so that a query that fails leaves the
    // answer at "no collision" and the method ends with 0.
    bool usuario = false;
    // The central user registry is attached as conta_general; a firm opened
    // without it has no users to collide with.
    ctx.attempt([&] {
        usuario = existe(ctx.conn,
                         QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.usuarios_contabilidad "
                                        "WHERE upper(trim(nomusuario)) = :u AND idvendedor <> :v"),
                         {{"u", clave.trimmed().toUpper()}, {"v", idVendedor}});
    });
    return usuario ? -92 : 0;
}

// The salesman's password is kept as a salted hash (an empty one stays empty).
QString hashClave(const QString &password) {
    // A salesman without a login keeps an empty text: the column takes no null.
    return password.isEmpty() ? QStringLiteral("") : os::PasswordHash::hash(password);
}

// Checks come first and writes last: number (-88), name (-89), login (-90 or -92), commission type
// (-91) and major account (-93) are all settled before the RFC register or the salesmen's table is
// touched. Keep new refusals above the first write.
int altaVendedores(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa")), sucursal = ctx.value(QStringLiteral("pIDSucursal"));
    const qint64 numero = ctx.int64(QStringLiteral("pNumVendedor"));
    const QString nombre = ctx.text(QStringLiteral("pNomVendedor"));
    // Salesmen are numbered within company and branch, so two branches may each have a number 3.
    // The name check that follows has the same scope, but compares without regard to case or outer
    // spaces.
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM vendedores WHERE idempresa = :e AND idsucursal = :s "
                              "AND numvendedor = :n"),
               {{"e", empresa}, {"s", sucursal}, {"n", numero}}))
        return -88;
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM vendedores WHERE idempresa = :e AND idsucursal = :s "
                              "AND upper(trim(nomvendedor)) = :n"),
               {{"e", empresa}, {"s", sucursal}, {"n", nombre.trimmed().toUpper()}}))
        return -89;
    // The function returns 0 for a free login and otherwise the error code itself, which is passed
    // on as it is. The final 0 stands for "no salesman yet".
    if (const int c = claveVendedorOcupada(ctx, ctx.text(QStringLiteral("pNomUsuario")), 0)) return c;
    if (!tipoComisionValido(ctx.text(QStringLiteral("pTipoComision")))) return -91;
    // Salesmen have their subaccounts under this one major account, looked up by name in the
    // company's catalogue. Unlike suppliers, neither type nor currency plays a part in choosing
    // it.
    const qint64 mayor = cuentaMayor(ctx.conn, empresa, QStringLiteral("COMISIONES POR PAGAR"));
    if (mayor <= 0) return -93;
    Fila fila = filaDeParametros(
        ctx, {"pNumVendedor", "pTipoComision", "pPorcentajeComision", "pPaterno", "pMaterno", "pNombre",
              "pNomVendedor", "pTipoPersona", "pRFC", "pDomicilio", "pNumExterior", "pNumInterior", "pColonia",
              "pCodigoPostal", "pLocalidad", "pEstado", "pPais", "pTieneSucursales", "pEsMatriz", "pFechaRegistro",
              "pIDEmpresa", "pIDSucursal", "pNomUsuario", "pUsuario", "pIDCamion"});
    // pPassword is deliberately not in the list above: that list copies values as they come, and
    // this column must receive the hash, not the typed text.
    fila.emplace_back(QStringLiteral("password"), hashClave(ctx.text(QStringLiteral("pPassword"))));
    fila.emplace_back(QStringLiteral("idrfc"),
                      registroRFC(ctx, ctx.text(QStringLiteral("pRFC")), nombre, ctx.text(QStringLiteral("pTipoPersona")),
                                  false, false, ctx.value(QStringLiteral("pUsuario"))));
    const qint64 id = insertaFila(ctx, QStringLiteral("vendedores"), QStringLiteral("idvendedor"), fila);
    if (id <= 0) return -88;
    // The account takes the salesman's number and name and is tied to his new id, so it can only
    // be opened after the insert.
    const qint64 cuenta = abreSubcuenta(ctx, mayor, numero, nombre, QStringLiteral("Vendedor"), id);
    if (cuenta <= 0) return -94;
    // Exactly one row must take the account. altaComisionesConta refuses a salesman without a
    // subaccount with -46, so a link that was not stored is reported here with -94 instead of
    // surfacing at his first commission.
    if (ejecuta(ctx.conn, QStringLiteral("UPDATE vendedores SET idcuentacontable = :c WHERE idvendedor = :i"),
                {{"c", cuenta}, {"i", id}}) != 1)
        return -94;
    return int(id);
}

int modVendedores(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDVendedor"));
    // The stored row is read before anything is changed. Company and branch are not parameters of
    // this procedure, so the name check takes them from here; the old name, login, password and
    // account decide further down which follow-up updates are needed.
    db::Query q(ctx.conn, QStringLiteral("SELECT idempresa, idsucursal, nomvendedor, nomusuario, password, "
                                         "idcuentacontable FROM vendedores WHERE idvendedor = :i"));
    q.bind(QStringLiteral("i"), id);
    q.open();
    if (q.eof()) return -93;
    const QVariant empresa = q.field(QStringLiteral("idempresa")).value();
    const QVariant sucursal = q.field(QStringLiteral("idsucursal")).value();
    const QString nombreAntes = q.field(QStringLiteral("nomvendedor")).asString();
    const QString claveAntes = q.field(QStringLiteral("nomusuario")).asString();
    const QString hashAntes = q.field(QStringLiteral("password")).asString();
    const QVariant cuenta = q.field(QStringLiteral("idcuentacontable")).value();
    q.close();
    const QString nombre = ctx.text(QStringLiteral("pNomVendedor"));
    // Same rule as in altaVendedores, but with the salesman's own row excluded. Without that
    // condition, saving him under an unchanged name would give -89.
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM vendedores WHERE idempresa = :e AND idsucursal = :s "
                              "AND upper(trim(nomvendedor)) = :n AND idvendedor <> :i"),
               {{"e", empresa}, {"s", sucursal}, {"n", nombre.trimmed().toUpper()}, {"i", id}}))
        return -89;
    const QString clave = ctx.text(QStringLiteral("pNomUsuario"));
    if (const int c = claveVendedorOcupada(ctx, clave, id)) return c;
    if (!tipoComisionValido(ctx.text(QStringLiteral("pTipoComision")))) return -91;
    // The window sends back the password it holds: the stored hash stays
    // when the typed text is that hash or the same password.
    const QString password = ctx.text(QStringLiteral("pPassword"));
    // Starts from the stored hash and replaces it only for a real change. Hashing the same
    // password again would give another text because of the salt, and the comparison below would
    // then take it for a new password. An empty text over a stored hash is a change and stores an
    // empty password. The isHash test keeps verify from being run on a stored text that is not a
    // hash, such as an empty one.
    QString hash = hashAntes;
    if (password != hashAntes && !(os::PasswordHash::isHash(hashAntes) && os::PasswordHash::verify(password, hashAntes)))
        hash = hashClave(password);
    const bool ok = ctx.attempt([&] {
        // The rate arrives here as pPorcComision, while altaVendedores reads pPorcentajeComision.
        // Each name has to match the one given at registration at the end of the file. Of the
        // salesman's personal data only nomvendedor is updated.
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE vendedores SET nomvendedor = :n, tipocomision = :t, porcentajecomision = :p, "
                               "nomusuario = :u, password = :w, usuario = :us, idcamion = :c WHERE idvendedor = :i"),
                {{"n", nombre},
                 {"t", ctx.value(QStringLiteral("pTipoComision"))},
                 {"p", ctx.value(QStringLiteral("pPorcComision"))},
                 {"u", clave},
                 {"w", hash},
                 {"us", ctx.value(QStringLiteral("pUsuario"))},
                 {"c", ctx.value(QStringLiteral("pIDCamion"))},
                 {"i", id}});
    });
    if (!ok) return -93;
    // Runs only when login or password differ from what was read at the start, so a change of name
    // or rate alone does not update the central registry. The login is compared exactly here:
    // changing only its case counts as a change and is carried over.
    if (clave != claveAntes || hash != hashAntes) {
        // The salesman's program login follows his key and password.
        const bool claveOk = ctx.attempt([&] {
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE conta_general.usuarios_contabilidad SET nomusuario = :u, password = :w "
                                   "WHERE idvendedor = :i"),
                    {{"u", clave}, {"w", hash}, {"i", id}});
        });
        // Only a failing statement gives -94. The number of rows is not looked at, so a salesman
        // who has no program user passes with nothing updated.
        if (!claveOk) return -94;
    }
    // The subaccount bears the salesman's name and has to follow it. Names are compared without
    // outer spaces, so "Ana " changed to "Ana" renames nothing, and a salesman without an account
    // is passed over.
    if (nombre.trimmed() != nombreAntes.trimmed() && cuenta.toLongLong() > 0) renombraSubcuenta(ctx.conn, cuenta, nombre);
    // Success is reported as 1, not as the salesman's id as in altaVendedores.
    return 1;
}

// --- Commissions -------------------------------------------------------------

// An account of the company by fixed name, major account or subaccount.
qint64 cuentaPorNomFijo(db::Connection &c, const QVariant &empresa, const char *nomFijo) {
    // The SQL text is the same for any account, so it is built on the first call and kept. Company
    // and account name are bound each time. The result is 0 when nothing is found, and callers
    // treat 0 or less as missing.
    static const QString sql = comision::textoCuentaPorNomFijo();
    return valor(c, sql, {{"e", empresa}, {"n", QString::fromUtf8(nomFijo)}}, 0).toLongLong();
}

// The commission of the invoice's salesman on one collection of the invoice:
// the salesman's rate on the collected amount before taxes, with IVA and, for
// a salesman who is a person, the IVA (two thirds) and ISR (10 %) retentions;
// posted under the operation's movement: commission expense and IVA to the
// debit, the salesman's subaccount and the retentions to the credit.
int altaComisionesConta(db::ProcContext &ctx) {
    const QVariant idFactura = ctx.value(QStringLiteral("pIDFactura"));
    // Both ids are required, and are refused before any query. The same codes come back later when
    // the ids are given but match no row: -40 for the invoice, -41 for its collection.
    if (ctx.int64(QStringLiteral("pIDFactura")) <= 0) return -40;
    if (ctx.int64(QStringLiteral("pIDFacturaReg")) <= 0) return -41;
    db::Query f(ctx.conn, QStringLiteral("SELECT idempresa, idsucursal, idvendedor, subtotal, totalpagar, idmoneda, "
                                         "numfactura, fechafactura FROM facturas WHERE idfactura = :f"));
    f.bind(QStringLiteral("f"), idFactura);
    f.open();
    if (f.eof()) return -40;
    const QVariant empresa = f.field(QStringLiteral("idempresa")).value();
    const QVariant sucursal = f.field(QStringLiteral("idsucursal")).value();
    const QVariant idVendedor = f.field(QStringLiteral("idvendedor")).value();
    const qint64 subtotalFac = f.field(QStringLiteral("subtotal")).asInt64();
    const qint64 totalFac = f.field(QStringLiteral("totalpagar")).asInt64();
    const QVariant moneda = f.field(QStringLiteral("idmoneda")).value();
    const QString numFactura = f.field(QStringLiteral("numfactura")).asString();
    f.close();
    // The search asks for the collection and the invoice together, so a collection that belongs to
    // another invoice is not found. The default of -1 tells "no such collection" apart from a
    // collected amount of 0, which goes on.
    const qint64 cobrado =
        valor(ctx.conn,
              QStringLiteral("SELECT cantidadpagada FROM \"facturas registro\" WHERE idfacturaregistro = :r "
                             "AND idfactura = :f"),
              {{"r", ctx.value(QStringLiteral("pIDFacturaReg"))}, {"f", idFactura}}, -1)
            .toLongLong();
    if (cobrado < 0) return -41;
    db::Query v(ctx.conn, QStringLiteral("SELECT tipocomision, porcentajecomision, tipopersona, idcuentacontable, idrfc "
                                         "FROM vendedores WHERE idvendedor = :v"));
    v.bind(QStringLiteral("v"), idVendedor);
    v.open();
    // The net commission is credited to the salesman's subaccount, so without one there is nothing
    // to post to. An invoice whose idvendedor matches no salesman ends with the same -46.
    if (v.eof() || v.field(QStringLiteral("idcuentacontable")).asInt64() <= 0) return -46;
    const QString tipoComision = v.field(QStringLiteral("tipocomision")).asString();
    const qint64 porcentaje = v.field(QStringLiteral("porcentajecomision")).asInt64();
    const bool fisica = comision::esFisica(v.field(QStringLiteral("tipopersona")).asString());
    const qint64 ctaVendedor = v.field(QStringLiteral("idcuentacontable")).asInt64();
    const QVariant idrfc = v.field(QStringLiteral("idrfc")).value();
    v.close();
    // All accounts are looked up before the commission is inserted, so a missing one stops the
    // work with its own code (-42 to -45) and leaves no commission row without its postings.
    const qint64 ctaComisiones = cuentaPorNomFijo(ctx.conn, empresa, comision::Comisiones);
    if (ctaComisiones <= 0) return -42;
    const qint64 ctaIVA = cuentaPorNomFijo(ctx.conn, empresa, comision::IVA);
    if (ctaIVA <= 0) return -43;
    // The retention accounts are needed only for a person. For other salesmen they stay at 0,
    // which is harmless only because their retention amounts are 0 and the posting loop skips such
    // lines.
    qint64 ctaRetIVA = 0, ctaRetISR = 0;
    if (fisica) {
        ctaRetIVA = cuentaPorNomFijo(ctx.conn, empresa, comision::RetIVA);
        if (ctaRetIVA <= 0) return -44;
        ctaRetISR = cuentaPorNomFijo(ctx.conn, empresa, comision::RetISR);
        if (ctaRetISR <= 0) return -45;
    }
    // The collected amount before taxes, in the invoice's proportion.
    const comision::Importes imp =
        comision::importes(cobrado, subtotalFac, totalFac, tipoComision, porcentaje, fisica);
    // Example by the rule described above: 870 collected on an invoice with subtotal 1000 and
    // total 1160 is 750 before taxes. At 10 % the commission is 75, its IVA 12, the IVA retention
    // 8 and the ISR retention 7.50, so the salesman is owed 75 + 12 - 8 - 7.50 = 71.50.
    const Currency subtotal = imp.subtotal, iva = imp.iva, retIVA = imp.retIVA, retISR = imp.retISR,
                   total = imp.total;
    // The number is counted within the invoice, not over the whole table: several collections of
    // one invoice give commissions numbered in sequence.
    const qint64 numero = ctx.nextNumber(QStringLiteral("comisiones"), QStringLiteral("numcomision"),
                                         {{QStringLiteral("idfactura"), idFactura}});
    // Taken once, so that the lines of one commission share the same ejercicio and mes even if the
    // clock passes midnight on the last day of a month while they are written.
    const QDateTime hoy = QDateTime::currentDateTime();
    // The rate, the type and the computed amounts are stored with the commission, so a later
    // change to the salesman does not alter it. Amounts go in as raw integers, the same form in
    // which cobrado and porcentaje were read. totalcomision is the figure altaComisionRegistro
    // later measures payments against.
    const qint64 id = insertaFila(
        ctx, QStringLiteral("comisiones"), QStringLiteral("idcomision"),
        {{QStringLiteral("idempresa"), empresa},
         {QStringLiteral("idsucursal"), sucursal},
         {QStringLiteral("idvendedor"), idVendedor},
         {QStringLiteral("idfactura"), idFactura},
         {QStringLiteral("idfacturaregistro"), ctx.value(QStringLiteral("pIDFacturaReg"))},
         {QStringLiteral("idficha"), ctx.value(QStringLiteral("pIDFicha"))},
         {QStringLiteral("numcomision"), numero},
         {QStringLiteral("fecharegistro"), ahora()},
         {QStringLiteral("tipocomision"), tipoComision},
         {QStringLiteral("porcentajecomision"), porcentaje},
         {QStringLiteral("importecobrado"), cobrado},
         {QStringLiteral("subtotal"), qint64(subtotal.raw())},
         {QStringLiteral("porciva"), qint64(Currency(16).raw())},
         {QStringLiteral("iva"), qint64(iva.raw())},
         {QStringLiteral("retiva"), qint64(retIVA.raw())},
         {QStringLiteral("retisr"), qint64(retISR.raw())},
         {QStringLiteral("totalcomision"), qint64(total.raw())},
         {QStringLiteral("idmoneda"), moneda},
         {QStringLiteral("idrfc"), idrfc},
         {QStringLiteral("idcuentacontable"), ctaVendedor},
         {QStringLiteral("nummovimiento"), ctx.value(QStringLiteral("pNumMovimiento"))},
         {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}});
    // Without an id the posting lines would have no document to refer to, so nothing is posted and
    // the caller gets 0.
    if (id <= 0) return 0;
    // The five lines must balance. With the figures of the example, the debits are 75 + 12 = 87
    // and the credits 71.50 + 8 + 7.50 = 87. A new tax or retention needs its line here as well as
    // its share in the total.
    const struct {
        const char *tipo;
        qint64 cuenta;
        Currency importe;
    } lineas[] = {{"Cargo", ctaComisiones, subtotal},
                  {"Cargo", ctaIVA, iva},
                  {"Abono", ctaVendedor, total},
                  {"Abono", ctaRetIVA, retIVA},
                  {"Abono", ctaRetISR, retISR}};
    // The movement number is supplied by the caller, so the commission joins that movement and
    // does not open one of its own. It is noted once, ahead of the lines.
    anotaMovimiento(ctx.conn, empresa.toLongLong(), ctx.int64(QStringLiteral("pNumMovimiento")));
    for (const auto &l : lineas) {
        // Lines without an amount are left out. This also keeps the account id 0 of the unused
        // retention lines from reaching contabilidad.
        if (l.importe.raw() <= 0) continue;
        // Each line points to two documents: the commission in iddocumento and the invoice it
        // comes from in iddocumentoref. The amount is positive on both sides, and tipomovimiento
        // alone says whether it is a debit or a credit.
        ejecuta(ctx.conn,
                QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                               "importe, iddocumento, documento, iddocumentoref, documentoref, fecha, ejercicio, mes, "
                               "idrfc, descripcion, numdocumento, usuario) VALUES (:e, :m, :t, :c, :i, :d, 'Comision', "
                               ":f, 'Factura', :fe, :ej, :me, :r, :de, :nd, :u)"),
                {{"e", empresa},
                 {"m", ctx.value(QStringLiteral("pNumMovimiento"))},
                 {"t", QString::fromLatin1(l.tipo)},
                 {"c", l.cuenta},
                 {"i", qint64(l.importe.raw())},
                 {"d", id},
                 {"f", idFactura},
                 {"fe", ahora()},
                 {"ej", hoy.date().year()},
                 {"me", hoy.date().month()},
                 {"r", idrfc},
                 {"de", comision::descripcion(numFactura)},
                 {"nd", numFactura},
                 {"u", ctx.value(QStringLiteral("pUsuario"))}});
    }
    return int(id);
}

int altaComisionRegistro(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDComision"));
    // The default of -1 marks a commission that does not exist, which returns 0. A commission with
    // a total of 0 does exist and falls through to -48 below, as it has no balance to pay.
    const qint64 total = valor(ctx.conn, QStringLiteral("SELECT totalcomision FROM comisiones WHERE idcomision = :c"),
                               {{"c", id}}, -1)
                             .toLongLong();
    if (total < 0) return 0;
    // With no payments yet SUM gives null, which COALESCE turns into 0, so the first payment is
    // measured against the full total.
    const qint64 pagado =
        valor(ctx.conn,
              QStringLiteral("SELECT COALESCE(SUM(cantidadpagada), 0) AS s FROM \"comisiones registro\" "
                             "WHERE idcomision = :c"),
              {{"c", id}}, 0)
            .toLongLong();
    // Example: of a total of 71.50, 50 is already paid, leaving 21.50. A payment of 30 gives -47;
    // one of 21.50 is accepted and settles the commission, after which any further payment gives
    // -48. Both sides are raw integers, so the last cent is compared exactly.
    const qint64 saldo = total - pagado;
    if (saldo <= 0) return -48;
    if (ctx.currency(QStringLiteral("pCantidadPagada")).raw() > saldo) return -47;
    // The table name contains a space. It is passed bare to insertaFila, while the handwritten
    // query above has to put it in double quotes.
    const qint64 r = insertaFila(
        ctx, QStringLiteral("comisiones registro"), QStringLiteral("idcomisionregistro"),
        filaDeParametros(ctx, {"pIDComision", "pFechaRegistro", "pEstadoRegistro", "pTipoRegistro", "pFormaPago",
                               "pCantidadPagada", "pIDCheque", "pIDFichaDeposito", "pUsuario"}));
    return r > 0 ? int(r) : 0;
}

// --- RFC register ---------------------------------------------------------------

int altaRFC(db::ProcContext &ctx) {
    // Inserts without looking for the same RFC first; a failed insert gives -227. altaRFCteProv is
    // the one that searches the register and reuses a row.
    const qint64 id = insertaFila(ctx, QStringLiteral("rfc"), QStringLiteral("idrfc"),
                                  filaDeParametros(ctx, {"pRFC", "pNombre", "pTipoPersona", "pDomicilio",
                                                         "pNumExterior", "pNumInterior", "pColonia", "pCodigoPostal",
                                                         "pLocalidad", "pEstado", "pPais", "pEsProveedor",
                                                         "pEsCliente"}));
    return id > 0 ? int(id) : -227;
}

// Corrects only the RFC and the name in the register. The copies that suppliers, customers and
// salesmen hold in their own tables are not touched.
int modAltaRFC(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDRFC"));
    // Kept outside the attempt so the row count can be read afterwards. An id that matches no row
    // is not an SQL error, so ok alone would report success; only the count of exactly 1 shows
    // that the row was there.
    int n = 0;
    const bool ok = ctx.attempt([&] {
        n = ejecuta(ctx.conn, QStringLiteral("UPDATE rfc SET rfc = :r, nombre = :n WHERE idrfc = :i"),
                    {{"r", ctx.value(QStringLiteral("pRFC"))}, {"n", ctx.value(QStringLiteral("pNombre"))}, {"i", id}});
    });
    return ok && n == 1 ? ctx.integer(QStringLiteral("pIDRFC")) : -227;
}

// The register row of a customer or supplier from its own data; an RFC
// already registered gives its row, marked for that party too.
int altaRFCteProv(db::ProcContext &ctx) {
    // Only "Proveedor", in any case, selects suppliers. Any other text, an empty one included, is
    // treated as a customer.
    const bool proveedor =
        ctx.text(QStringLiteral("pTipoCteProv")).trimmed().compare(QLatin1String("Proveedor"), Qt::CaseInsensitive) == 0;
    // Table and column names cannot be bound as parameters, so they are put into the SQL text.
    // They come only from these fixed pairs; the id from the caller is bound.
    const QString tabla = proveedor ? QStringLiteral("proveedores") : QStringLiteral("clientes");
    const QString clave = proveedor ? QStringLiteral("idproveedor") : QStringLiteral("idcliente");
    const QString nombre = proveedor ? QStringLiteral("nomproveedor") : QStringLiteral("nomcliente");
    // The name column differs between the two tables and is given the alias nombre. With that, the
    // columns of the query carry the names used in the register, and the loop below can copy them
    // by name.
    db::Query q(ctx.conn, QStringLiteral("SELECT %1 AS nombre, rfc, tipopersona, domicilio, numexterior, numinterior, "
                                         "colonia, codigopostal, localidad, estado, pais FROM %2 WHERE %3 = :i")
                              .arg(nombre, tabla, clave));
    q.bind(QStringLiteral("i"), ctx.value(QStringLiteral("pIDCteProv")));
    q.open();
    // A party that does not exist and one without an RFC both end with -1, before the register is
    // searched or written. A blank RFC would otherwise become a register row shared by unrelated
    // parties.
    if (q.eof() || q.field(QStringLiteral("rfc")).asString().trimmed().isEmpty()) return -1;
    const QString rfc = q.field(QStringLiteral("rfc")).asString().trimmed().toUpper();
    // Compares without regard to case or outer spaces. Should the register hold the same RFC more
    // than once, MIN picks the lowest id, so repeated calls settle on the same row.
    const qint64 existente =
        valor(ctx.conn, QStringLiteral("SELECT MIN(idrfc) AS id FROM rfc WHERE upper(trim(rfc)) = :r"), {{"r", rfc}}, 0)
            .toLongLong();
    qint64 id = existente;
    if (id <= 0) {
        // The new row gets the trimmed, upper-case RFC and not the text as the party holds it, so
        // it is left out of the list of copied columns below.
        Fila fila{{QStringLiteral("rfc"), rfc}};
        for (const char *c : {"nombre", "tipopersona", "domicilio", "numexterior", "numinterior", "colonia",
                              "codigopostal", "localidad", "estado", "pais"})
            fila.emplace_back(QString::fromLatin1(c), q.field(QString::fromLatin1(c)).value());
        // The query may be closed only now, because the loop above still reads its fields. The
        // other branch needs nothing more from it and closes it at once.
        q.close();
        fila.emplace_back(proveedor ? QStringLiteral("esproveedor") : QStringLiteral("escliente"), 1);
        id = insertaFila(ctx, QStringLiteral("rfc"), QStringLiteral("idrfc"), fila);
        if (id <= 0) return -1;
    } else {
        q.close();
        // Only adds the mark for this party and leaves the other one alone, so an RFC that is both
        // customer and supplier ends with both set. Name and address already in the register are
        // kept, even if the party's own data differ.
        ejecuta(ctx.conn, QStringLiteral("UPDATE rfc SET %1 = 1 WHERE idrfc = :i")
                              .arg(proveedor ? QStringLiteral("esproveedor") : QStringLiteral("escliente")),
                {{"i", id}});
    }
    // Both branches meet here: whether the row was found or created, the party's own idrfc is
    // pointed at it.
    ejecuta(ctx.conn, QStringLiteral("UPDATE %1 SET idrfc = :r WHERE %2 = :i").arg(tabla, clave),
            {{"r", id}, {"i", ctx.value(QStringLiteral("pIDCteProv"))}});
    return int(id);
}

}  // namespace

// Ties each procedure name to its parameter list and its function. The functions fetch parameters
// by name, so a rename has to be made in both places, and callers can reach a procedure through
// the registry only after this has run.
void registraMaestrosProveedores() {
    auto &r = db::ProcedureRegistry::instance();
    // Must cover the names altaProveedores puts into its row. Codes and ids are integers, while
    // rates and also the day counts are declared as Currency.
    const std::vector<db::ProcParam> proveedor = {
        {"pNumProveedor", K::Integer},   {"pIDMoneda", K::Integer},         {"pPaterno", K::Text},
        {"pMaterno", K::Text},           {"pNombre", K::Text},              {"pNomProveedor", K::Text},
        {"pTieneSucursales", K::Boolean}, {"pRFC", K::Text},                {"pEsMatriz", K::Boolean},
        {"pDomicilio", K::Text},         {"pNumExterior", K::Text},         {"pNumInterior", K::Text},
        {"pColonia", K::Text},           {"pCodigoPostal", K::Integer},     {"pLocalidad", K::Text},
        {"pEstado", K::Text},            {"pPais", K::Text},                {"pTelefono1", K::Text},
        {"pTelefono2", K::Text},         {"pTelefono3", K::Text},           {"pEmail", K::Text},
        {"pTipoPersona", K::Text},       {"pTipoProveedor", K::Text},       {"pFechaRegistro", K::DateTime},
        {"pIDEmpresa", K::Integer},      {"pIDSucursal", K::Integer},       {"pTieneRetenciones", K::Boolean},
        {"pPorcentajeIVA", K::Currency}, {"pPorcentajeRetIVA", K::Currency}, {"pPorcentajeRetISR", K::Currency},
        {"pDiasCondPago", K::Currency},  {"pDiasCondEntrega", K::Currency}, {"pDiasProntoPago", K::Currency},
        {"pDescProntoPago", K::Currency}, {"pEsMedico", K::Boolean},        {"pUsuario", K::Text},
        {"pIDCatRegimenFiscal", K::Integer}};
    r.add(QStringLiteral("stpAltaProveedores;1"), proveedor, altaProveedores);
    r.add(QStringLiteral("stpModProveedores;1"),
          {{"pIDProveedor", K::Integer},   {"pPaterno", K::Text},             {"pMaterno", K::Text},
           {"pNombre", K::Text},           {"pNomProveedor", K::Text},        {"pRFC", K::Text},
           {"pTieneSucursales", K::Boolean}, {"pEsMatriz", K::Boolean},       {"pDomicilio", K::Text},
           {"pNumExterior", K::Text},      {"pNumInterior", K::Text},         {"pColonia", K::Text},
           {"pCodigoPostal", K::Integer},  {"pLocalidad", K::Text},           {"pEstado", K::Text},
           {"pPais", K::Text},             {"pTelefono1", K::Text},           {"pTelefono2", K::Text},
           {"pTelefono3", K::Text},        {"pEmail", K::Text},               {"pTieneRetenciones", K::Boolean},
           {"pPorcentajeIVA", K::Currency}, {"pPorcentajeRetIVA", K::Currency}, {"pPorcentajeRetISR", K::Currency},
           {"pDiasCondPago", K::Currency}, {"pDiasProntoPago", K::Currency},  {"pDescProntoPago", K::Currency},
           {"pEsMedico", K::Boolean},      {"pUsuario", K::Text},             {"pIDCatRegimenFiscal", K::Integer}},
          modProveedores);
    // Number, name, RFC and type are not parameters here because altaProveedoresInicio sets them
    // itself.
    r.add(QStringLiteral("stpAltaProveedoresInicio;1"),
          {{"pIDMoneda", K::Integer}, {"pLocalidad", K::Text}, {"pEstado", K::Text}, {"pPais", K::Text},
           {"pFechaRegistro", K::DateTime}, {"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer},
           {"pUsuario", K::Text}},
          altaProveedoresInicio);
    r.add(QStringLiteral("stpAltaVendedores;1"),
          {{"pNumVendedor", K::Integer},  {"pTipoComision", K::Text},   {"pPorcentajeComision", K::Currency},
           {"pPaterno", K::Text},         {"pMaterno", K::Text},        {"pNombre", K::Text},
           {"pNomVendedor", K::Text},     {"pTipoPersona", K::Text},    {"pRFC", K::Text},
           {"pDomicilio", K::Text},       {"pNumExterior", K::Text},    {"pNumInterior", K::Text},
           {"pColonia", K::Text},         {"pCodigoPostal", K::Integer}, {"pLocalidad", K::Text},
           {"pEstado", K::Text},          {"pPais", K::Text},           {"pTieneSucursales", K::Boolean},
           {"pEsMatriz", K::Boolean},     {"pFechaRegistro", K::DateTime}, {"pIDEmpresa", K::Integer},
           {"pIDSucursal", K::Integer},   {"pNomUsuario", K::Text},     {"pPassword", K::Text},
           {"pUsuario", K::Text},         {"pIDCamion", K::Integer}},
          altaVendedores);
    r.add(QStringLiteral("stpModVendedores;1"),
          {{"pIDVendedor", K::Integer}, {"pNomVendedor", K::Text}, {"pTipoComision", K::Text},
           {"pPorcComision", K::Currency}, {"pNomUsuario", K::Text}, {"pPassword", K::Text}, {"pUsuario", K::Text},
           {"pFechaRegistro", K::DateTime}, {"pIDCamion", K::Integer}},
          modVendedores);
    // No amount is passed in: the function derives it from the invoice, the collection and the
    // salesman, so the caller supplies only ids, the movement number and the user.
    r.add(QStringLiteral("stpAltaComisionesConta;1"),
          {{"pIDFactura", K::Integer}, {"pIDFacturaReg", K::Integer}, {"pNumMovimiento", K::Integer},
           {"pIDFicha", K::Integer}, {"pUsuario", K::Text}},
          altaComisionesConta);
    // pCantidadPagada is declared as Currency, which matches the ctx.currency call that compares
    // it with the balance.
    r.add(QStringLiteral("stpAltaComisionRegistro;1"),
          {{"pIDComision", K::Integer}, {"pFechaRegistro", K::DateTime}, {"pEstadoRegistro", K::Text},
           {"pTipoRegistro", K::Text}, {"pFormaPago", K::Text}, {"pCantidadPagada", K::Currency},
           {"pIDCheque", K::Integer}, {"pIDFichaDeposito", K::Integer}, {"pUsuario", K::Text}},
          altaComisionRegistro);
    r.add(QStringLiteral("stpAltaRFC;1"),
          {{"pRFC", K::Text}, {"pNombre", K::Text}, {"pTipoPersona", K::Text}, {"pDomicilio", K::Text},
           {"pNumExterior", K::Text}, {"pNumInterior", K::Text}, {"pColonia", K::Text}, {"pCodigoPostal", K::Integer},
           {"pLocalidad", K::Text}, {"pEstado", K::Text}, {"pPais", K::Text}, {"pEsProveedor", K::Boolean},
           {"pEsCliente", K::Boolean}},
          altaRFC);
    r.add(QStringLiteral("stpModAltaRFC;1"), {{"pIDRFC", K::Integer}, {"pRFC", K::Text}, {"pNombre", K::Text}},
          modAltaRFC);
    // Needs only the id and the kind of party, since the RFC, name and address are read from the
    // party's own row.
    r.add(QStringLiteral("stpAltaRFCteProv;1"), {{"pIDCteProv", K::Integer}, {"pTipoCteProv", K::Text}},
          altaRFCteProv);
}

}  // namespace qv::procedures
