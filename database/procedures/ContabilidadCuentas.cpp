// Chart of accounts writes: accounts with their registration and filters,
// person data, IEPS rate, entity links, one-attribute changes, module
// filters, deletion and two questions about an expense account.
#include "database/procedures/ContabilidadComun.h"

#include <QDateTime>

#include <algorithm>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// The module filters in the order of the filter window: filter n is
// columnasFiltro[n - 1].  A name given by the caller must be one of these.
const char *const columnasFiltro[] = {
    "filtroprovbienes", "filtroprovservicios", "filtroprovextranjeros", "filtrocajachica", "filtropolizascheque",
    "filtroprogpagos",  "filtrofacturacion",   "filtronotacargocte",    "filtronotacredcte", "filtroacreeddiv",
    "filtroactivos",    "filtronotacargoprov", "filtronotacredprov",    "filtrobancos",     "filtrogastosflete",
    "filtropolizasdiario", "filtrocredinfoemp"};

// Resolves a filter to its column. The number wins when it lies in 1 to 17, and the name is looked
// at only otherwise: 4 gives filtrocajachica whatever the name says, while 0 with " FiltroBancos "
// gives filtrobancos. The answer is spelled as in the array, so callers can splice it into SQL
// text.
QString columnaFiltro(int numero, const QString &nombre) {
    if (numero >= 1 && numero <= int(std::size(columnasFiltro))) return QString::fromLatin1(columnasFiltro[numero - 1]);
    for (const char *c : columnasFiltro)
        if (nombre.trimmed().compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return QString::fromLatin1(c);
    // Empty means no such filter. Both filter procedures test for it and answer 0 before they
    // write, since an empty column name would make a broken UPDATE.
    return {};
}

// Sets one filter of one account, first making the account's filter row when it has none.
// `columna` goes into the statement as text, so it must come from columnaFiltro or from a literal
// in this code.
void fijaFiltro(db::Connection &c, const QVariant &idCuenta, const QString &columna, bool estado) {
    // An UPDATE of a row that does not exist changes nothing and raises no error, so the row is
    // counted and inserted first. The INSERT gives only the account, which leaves the other
    // filters at the table's own defaults.
    if (valor(c, QStringLiteral("SELECT COUNT(*) AS n FROM \"cuentas contables filtro\" WHERE idcuentacontable = :c"),
              {{"c", idCuenta}}, 0)
            .toLongLong() == 0)
        ejecuta(c, QStringLiteral("INSERT INTO \"cuentas contables filtro\" (idcuentacontable) VALUES (:c)"),
                {{"c", idCuenta}});
    // The column comes from the fixed list above, never from the caller's text.
    ejecuta(c, QStringLiteral("UPDATE \"cuentas contables filtro\" SET %1 = :e WHERE idcuentacontable = :c").arg(columna),
            {{"e", estado ? 1 : 0}, {"c", idCuenta}});
}

// Creates an account in dependent steps: duplicate check, catalogue row, registration row, link
// back to that registration, then filters. Gives the new account's id, or a negative code naming
// the step that stopped it: -50 or -51 for a duplicate, -52 for the account, -53 for its
// registration.
int altaCuentas(db::ProcContext &ctx) {
    const bool mayor = ctx.boolean(QStringLiteral("pEsCtaMayor"));
    const QVariant num = ctx.value(QStringLiteral("pNumCuenta")), nom = ctx.value(QStringLiteral("pNomCuenta"));
    // Title accounts skip the duplicate check, so titles may share a number or a name.
    if (!ctx.boolean(QStringLiteral("pEsCtaTitulo"))) {
        // The scope of the check depends on the kind of account: a major account is compared with
        // the company's other major accounts, a subaccount only with those of the same major
        // account. Either match counts, the number or the name. Two subaccounts called "Varios"
        // can therefore exist under different major accounts, but not under one.
        const qint64 repetidas =
            mayor ? valor(ctx.conn,
                          QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idempresa = :e "
                                         "AND esctamayor = 1 AND (numcuentacontable = :num OR nomcuentacontable = :nom)"),
                          {{"e", ctx.value(QStringLiteral("pIDEmpresa"))}, {"num", num}, {"nom", nom}}, 0)
                        .toLongLong()
                  : valor(ctx.conn,
                          QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idctamayor = :m "
                                         "AND esctamayor = 0 AND (numcuentacontable = :num OR nomcuentacontable = :nom)"),
                          {{"m", ctx.value(QStringLiteral("pIDCtaMayor"))}, {"num", num}, {"nom", nom}}, 0)
                        .toLongLong();
        if (repetidas > 0) return mayor ? -50 : -51;
    }
    // Each pair is a column and the name of the procedure parameter that fills it. These names
    // must match those declared for stpAltaCuentas in registraContabilidadCuentas. A value wrapped
    // in QVariant, as in the registration below, is stored as given instead.
    const qint64 id = inserta(ctx, QStringLiteral("catalogo cuentas contables"), QStringLiteral("idcuentacontable"),
                              {{"nivelcuenta", "pNivelCuenta"},
                               {"numnivel", "pNumNivel"},
                               {"posicion", "pPosicion"},
                               {"numcuentacontable", "pNumCuenta"},
                               {"nomcuentacontable", "pNomCuenta"},
                               {"nomcuentafijo", "pNomCuentafijo"},
                               {"naturaleza", "pNaturaleza"},
                               {"tipocuenta", "pTipoCuenta"},
                               {"idantecesor", "pIDAntecesor"},
                               {"idctamayor", "pIDCtaMayor"},
                               {"idctatitulo", "pIDCtaTitulo"},
                               {"esctamayor", "pEsCtaMayor"},
                               {"esctatitulo", "pEsCtaTitulo"},
                               {"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"esfiscal", "pEsFiscal"},
                               {"esexenta", "pEsExenta"},
                               {"estasacero", "pEsTasaCero"},
                               {"tienesucursales", "pTieneSucursales"}});
    if (id <= 0) return -52;
    // The registration needs the account's id, and the account needs the registration's, so
    // neither row can be complete at its first insert. The account goes in first, then its
    // registration, and the UPDATE after it closes the circle.
    const qint64 reg = inserta(ctx, QStringLiteral("cuentas contables registro"),
                               QStringLiteral("idcuentacontableregistro"),
                               {{"idcuentacontable", QVariant(id)},
                                {"tiporegistro", QVariant(QStringLiteral("Alta"))},
                                {"fecharegistro", QVariant(QDateTime::currentDateTime()
                                                               .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))}});
    if (reg <= 0) return -53;
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE \"catalogo cuentas contables\" SET idcuentacontableregistro = :r "
                           "WHERE idcuentacontable = :c"),
            {{"r", reg}, {"c", id}});
    // Only these five filters can be chosen when an account is created. The rest are changed
    // afterwards, one at a time, through modFiltroCuentas.
    const std::pair<const char *, const char *> filtros[] = {{"pFiltroProvServicios", "filtroprovservicios"},
                                                             {"pFiltroCajaChica", "filtrocajachica"},
                                                             {"pFiltroPolizaCheque", "filtropolizascheque"},
                                                             {"pFiltroProgPagos", "filtroprogpagos"},
                                                             {"pFiltroFacturacion", "filtrofacturacion"}};
    // Filters that are off are written too. The first pass therefore makes the filter row even
    // when the five are false, and the next four passes only update it.
    for (const auto &[p, col] : filtros)
        fijaFiltro(ctx.conn, id, QString::fromLatin1(col), ctx.boolean(QString::fromLatin1(p)));
    // Ids are positive and refusals negative, so the caller tells them apart by the sign.
    return int(id);
}

// Saves the person data by replacement: the account's old row is deleted and a new one inserted. A
// save must carry every field, as nothing of the old row is kept, and the detail id it returns
// changes each time. Gives -66 without an account and -67 when the delete or the insert fails.
int altaCuentasDetalles(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDCuentaContable")) <= 0) return -66;
    // attempt() turns a failed statement into false, so the procedure can answer with its own
    // code.
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"cuentas contables detalles\" WHERE idcuentacontable = :c"),
                {{"c", ctx.value(QStringLiteral("pIDCuentaContable"))}});
    });
    if (!ok) return -67;
    const qint64 id = inserta(
        ctx, QStringLiteral("cuentas contables detalles"), QStringLiteral("idcuentacontabledetalle"),
        {{"idcuentacontable", "pIDCuentaContable"}, {"idmoneda", "pIDMoneda"}, {"paterno", "pPaterno"},
         {"materno", "pMaterno"}, {"nombre", "pNombre"}, {"nomcompleto", "pNomCompleto"}, {"numero", "pNumero"},
         {"tipopersona", "pTipoPersona"}, {"idrfc", "pIDRFC"}, {"tienesucursales", "pTieneSucursales"},
         {"esmatriz", "pEsMatriz"}, {"domicilio", "pDomicilio"}, {"numexterior", "pNumExterior"},
         {"numinterior", "pNumInterior"}, {"colonia", "pColonia"}, {"codigopostal", "pCodigoPostal"},
         {"localidad", "pLocalidad"}, {"estado", "pEstado"}, {"pais", "pPais"}, {"telefono1", "pTelefono1"},
         {"telefono2", "pTelefono2"}, {"telefono3", "pTelefono3"}, {"email", "pEmail"},
         {"diascondpago", "pDiasCondPago"}, {"diascondentrega", "pDiasCondEntrega"},
         {"diasprontopago", "pDiasProntoPago"}, {"descprontopago", "pDescProntoPago"}, {"esmedico", "pEsMedico"},
         {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -67;
}

// Replaces the account's IEPS rate in the same delete-then-insert way as the person data, with the
// same codes, so one rate remains per account after a save. A rate of zero still leaves a row, but
// tieneIEPS counts only rates above zero and answers 0 for it.
int altaCuentasIEPS(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDCuentaContable")) <= 0) return -66;
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn, QStringLiteral("DELETE FROM \"cuentas contables ieps\" WHERE idcuentacontable = :c"),
                {{"c", ctx.value(QStringLiteral("pIDCuentaContable"))}});
    });
    if (!ok) return -67;
    const qint64 id = inserta(ctx, QStringLiteral("cuentas contables ieps"), QStringLiteral("idcuentacontableieps"),
                              {{"idcuentacontable", "pIDCuentaContable"},
                               {"porcentajeieps", "pPorcIEPS"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -67;
}

// Links an account to an entity, given by its kind and id. Unlike the details and the IEPS rate,
// links add up: nothing is deleted, and one account may have several. The links named CLIENTE or
// PROVEEDOR later keep eliminarCuentasContables from deleting the account.
int altaCuentasEntidades(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDCuentaContable")) <= 0) return -66;
    const qint64 existente =
        valor(ctx.conn,
              QStringLiteral("SELECT idcuentaentidad FROM \"cuentas contables entidades\" WHERE idcuentacontable = :c "
                             "AND nomentidad = :n AND identidad = :e"),
              {{"c", ctx.value(QStringLiteral("pIDCuentaContable"))},
               {"n", ctx.value(QStringLiteral("pNomEntidad"))},
               {"e", ctx.value(QStringLiteral("pIDEntidad"))}},
              0)
            .toLongLong();
    // Asking for a link that is already there gives its id and writes nothing, so a repeated call
    // makes no duplicate. The stored user stays that of the first call.
    if (existente > 0) return int(existente);
    const qint64 id = inserta(ctx, QStringLiteral("cuentas contables entidades"), QStringLiteral("idcuentaentidad"),
                              {{"idcuentacontable", "pIDCuentaContable"},
                               {"identidad", "pIDEntidad"},
                               {"nomentidad", "pNomEntidad"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : -67;
}

// The account number follows the position: a major account's number is its
// position, a subaccount's the number of the account it hangs from, ".", its
// position; so a new position renumbers the accounts below it too.
void renumera(db::Connection &c, const QString &tabla, const QVariant &id, bool mayor) {
    // Writes one finished number. `tabla` is spliced in as text and comes from modCuentasEn, which
    // passes one of its two fixed table names.
    auto fija = [&](const QVariant &cuenta, const QString &numero) {
        ejecuta(c, QStringLiteral("UPDATE %1 SET numcuentacontable = :n WHERE idcuentacontable = :c").arg(tabla),
                {{"n", numero}, {"c", cuenta}});
    };
    // The position is read from the table rather than passed in, so the new one must already be
    // saved when this runs. modCuentasEn calls it right after its UPDATE for that reason.
    db::Query q(c, QStringLiteral("SELECT posicion, idantecesor FROM %1 WHERE idcuentacontable = :c").arg(tabla));
    q.bind(QStringLiteral("c"), id);
    q.open();
    if (q.eof()) return;
    const QString posicion = QString::number(q.field(QStringLiteral("posicion")).asInt64());
    const QVariant padre = q.field(QStringLiteral("idantecesor")).value();
    q.close();
    // The prefix is the number of the direct parent (idantecesor), not of the major account, so a
    // subaccount nested several levels down keeps the numbers of all the levels above it. A major
    // account takes no prefix, even though it hangs from a title.
    const QString numPadre =
        mayor ? QString()
              : valor(c, QStringLiteral("SELECT numcuentacontable FROM %1 WHERE idcuentacontable = :c").arg(tabla),
                      {{"c", padre}}, QString())
                    .toString()
                    .trimmed();
    // With position 3 under the account "1102" the first number is "1102.3", and a child at
    // position 2 then gets "1102.3.2". When the parent has no number, the position stands alone,
    // without a leading dot.
    std::vector<std::pair<QVariant, QString>> pendientes{{id, numPadre.isEmpty() ? posicion : numPadre + u'.' + posicion}};
    // Walks the accounts below with a list of pending ones instead of recursion. Each entry
    // already carries its full number, so the order of the visits does not matter. The walk ends
    // because idantecesor is taken to form a tree, in which no account hangs from one of its own
    // descendants.
    while (!pendientes.empty()) {
        // The pair is copied, not bound by reference: pop_back() destroys the element, and the
        // emplace_back() calls further down may move the whole vector.
        const auto [cuenta, numero] = pendientes.back();
        pendientes.pop_back();
        fija(cuenta, numero);
        // Titles and major accounts are left out, as their numbers do not derive from the account
        // they hang from.
        db::Query h(c, QStringLiteral("SELECT idcuentacontable, posicion FROM %1 WHERE idantecesor = :c AND "
                                      "esctatitulo = 0 AND esctamayor = 0")
                           .arg(tabla));
        h.bind(QStringLiteral("c"), cuenta);
        for (h.open(); !h.eof(); h.next())
            pendientes.emplace_back(h.field(QStringLiteral("idcuentacontable")).value(),
                                    numero + u'.' + QString::number(h.field(QStringLiteral("posicion")).asInt64()));
    }
}

// One attribute of an account; only the parameter of that change counts.
// The base chart (the central sample catalogue the companies' charts are
// filled from) takes the same changes but keeps no registration history and
// has neither the exempt nor the without-RFC flag.
int modCuentasEn(db::ProcContext &ctx, bool base) {
    // Both charts share the column names used here, so the same statements serve them with only
    // the table name changed. The company's chart lives in the connection's own schema, the base
    // chart in conta_general.
    const QString tabla = base ? QStringLiteral("conta_general.\"catalogo muestra\"")
                               : QStringLiteral("\"catalogo cuentas contables\"");
    const QVariant id = ctx.value(QStringLiteral("pIDCuenta"));
    // Reads what the rest depends on: whether the account is a major one, and the company or major
    // account that defines its siblings. An unknown account ends here with -69.
    db::Query q(ctx.conn, QStringLiteral("SELECT idempresa, esctamayor, idctamayor FROM %1 WHERE idcuentacontable = :c")
                              .arg(tabla));
    q.bind(QStringLiteral("c"), id);
    q.open();
    if (q.eof()) return -69;
    const bool mayor = q.field(QStringLiteral("esctamayor")).asInteger() == 1;
    const QVariant empresa = q.field(QStringLiteral("idempresa")).value();
    const QVariant ctaMayor = q.field(QStringLiteral("idctamayor")).value();
    q.close();

    // Trimmed and lowercased, so "Nombre" and " NOMBRE " ask for the same change. The names
    // compared below must stay in lower case.
    const QString cambio = ctx.text(QStringLiteral("pCambio")).trimmed().toLower();
    // The sibling accounts: the company's major accounts, or the subaccounts of one major account.
    const QString hermanas = mayor ? QStringLiteral("idempresa = :g AND esctamayor = 1")
                                   : QStringLiteral("idctamayor = :g AND esctamayor = 0");
    // The value bound to :g in the condition above. The two must be chosen by the same test, or a
    // company's id would be compared with a major account's.
    const QVariant grupo = mayor ? empresa : ctaMayor;
    // Tells whether a sibling already has this value in the column. The account itself is
    // excluded, so saving the name or position it already has is not refused as a duplicate.
    auto repetida = [&](const char *columna, const QVariant &v) {
        return valor(ctx.conn,
                     QStringLiteral("SELECT COUNT(*) AS n FROM %3 WHERE %1 AND %2 = :v AND idcuentacontable <> :c")
                         .arg(hermanas, QString::fromLatin1(columna), tabla),
                     {{"g", grupo}, {"v", v}, {"c", id}}, 0)
                   .toLongLong() > 0;
    };
    QString columna;
    QVariant nuevo;
    // Each branch only checks its parameter and picks a column and a value; the writing is done
    // once, below. A blank name gives -70, and one that a sibling holds gives -71 for a major
    // account or -72 for a subaccount.
    if (cambio == QLatin1String("nombre")) {
        nuevo = ctx.text(QStringLiteral("pNomCuenta"));
        if (nuevo.toString().trimmed().isEmpty()) return -70;
        if (repetida("nomcuentacontable", nuevo)) return mayor ? -71 : -72;
        columna = QStringLiteral("nomcuentacontable");
    } else if (cambio == QStringLiteral("número") || cambio == QLatin1String("numero")) {
        // A change of number is asked for as a new position, from 1 up (-74 otherwise). The
        // account number itself is not taken from the caller: renumera builds it from the
        // position. A position already used gives -75 for a major account or -76 for a subaccount.
        nuevo = ctx.integer(QStringLiteral("pPosicion"));
        if (nuevo.toInt() <= 0) return -74;
        if (repetida("posicion", nuevo)) return mayor ? -75 : -76;
        columna = QStringLiteral("posicion");
    } else if (cambio == QLatin1String("naturaleza")) {
        columna = QStringLiteral("naturaleza");
        nuevo = ctx.text(QStringLiteral("pNaturaleza"));
    } else if (cambio == QLatin1String("tipocuenta")) {
        columna = QStringLiteral("tipocuenta");
        nuevo = ctx.text(QStringLiteral("pTipoCuenta"));
    } else if (cambio == QStringLiteral("título") || cambio == QLatin1String("titulo")) {
        // For a subaccount this changes only its own title. For a major account the step further
        // down also moves its parent and its subaccounts.
        columna = QStringLiteral("idctatitulo");
        nuevo = ctx.integer(QStringLiteral("pIDTitulo"));
    } else if (!base && cambio == QLatin1String("esexenta")) {
        // A missing flag is refused with -87 rather than read as a yes or a no.
        if (ctx.isNull(QStringLiteral("pEsExenta"))) return -87;
        columna = QStringLiteral("esexenta");
        nuevo = ctx.boolean(QStringLiteral("pEsExenta")) ? 1 : 0;
    } else if (!base && cambio == QLatin1String("sinrfc")) {
        columna = QStringLiteral("sinrfc");
        nuevo = ctx.boolean(QStringLiteral("pSinRFC")) ? 1 : 0;
    } else {
        // Reached by unknown changes, and also by "esexenta" and "sinrfc" on the base chart, since
        // their branches require the company's chart.
        return -68;
    }
    // The column is one of the fixed names above.
    const bool ok = ctx.attempt([&] {
        // The change and all that follows from it run in one attempt, so a failure in any of these
        // statements gives the same -73.
        ejecuta(ctx.conn, QStringLiteral("UPDATE %2 SET %1 = :v WHERE idcuentacontable = :c").arg(columna, tabla),
                {{"v", nuevo}, {"c", id}});
        // Runs after the UPDATE above because renumera reads the position back from the table.
        if (columna == QLatin1String("posicion")) renumera(ctx.conn, tabla, id, mayor);
        // A major account hangs from its title: moving it moves its parent
        // too, and its subaccounts go with it.
        if (columna == QLatin1String("idctatitulo") && mayor) {
            ejecuta(ctx.conn, QStringLiteral("UPDATE %1 SET idantecesor = :v WHERE idcuentacontable = :c").arg(tabla),
                    {{"v", nuevo}, {"c", id}});
            // Subaccounts keep a copy of their major account's title. They are found by
            // idctamayor, so one statement reaches them at any depth, and their own parent
            // (idantecesor) stays as it was.
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE %1 SET idctatitulo = :v WHERE idctamayor = :c AND esctamayor = 0").arg(tabla),
                    {{"v", nuevo}, {"c", id}});
        }
        // In the base chart a subaccount takes its major account's nature and
        // type (its own cannot be changed), so they follow the major account.
        if (base && mayor && (columna == QLatin1String("naturaleza") || columna == QLatin1String("tipocuenta")))
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE %2 SET %1 = :v WHERE idctamayor = :c AND esctamayor = 0").arg(columna, tabla),
                    {{"v", nuevo}, {"c", id}});
        // Marks the registration that altaCuentas created as modified, with the time of the latest
        // change; an earlier time is overwritten.
        if (!base)
            ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"cuentas contables registro\" SET modificada = 1, fechamodificada = :f "
                                   "WHERE idcuentacontable = :c"),
                    {{"f", QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}, {"c", id}});
    });
    return ok ? 1 : -73;
}

// The two registered forms differ only in the chart they work on. The base form is also registered
// without pEsExenta and pSinRFC, in line with the branches closed to it.
int modCuentas(db::ProcContext &ctx) { return modCuentasEn(ctx, false); }
int modCuentasBase(db::ProcContext &ctx) { return modCuentasEn(ctx, true); }

// Switches one module filter of a company account, named by number or by column. Gives 1 when it
// is set and 0 when neither names a filter.
int modFiltroCuentas(db::ProcContext &ctx) {
    const QString columna =
        columnaFiltro(ctx.integer(QStringLiteral("pNumFiltro")), ctx.text(QStringLiteral("pNomFiltro")));
    if (columna.isEmpty()) return 0;
    fijaFiltro(ctx.conn, ctx.value(QStringLiteral("pIDCuenta")), columna, ctx.boolean(QStringLiteral("pEstado")));
    return 1;
}

// A module filter of an account of the base chart, by the filter's number.
int modFiltroCuentasMuestra(db::ProcContext &ctx) {
    // With an empty name only the number can match, as no column in the list is empty. A number
    // out of range therefore ends in 0.
    const QString columna = columnaFiltro(ctx.integer(QStringLiteral("pFiltro")), {});
    if (columna.isEmpty()) return 0;
    const QVariant id = ctx.value(QStringLiteral("pIDCuenta"));
    // The account must exist in the base chart before anything is written; otherwise the INSERT
    // below would leave a filter row for an account that is not there.
    if (valor(ctx.conn,
              QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"catalogo muestra\" WHERE idcuentacontable = :c"),
              {{"c", id}}, 0)
            .toLongLong() == 0)
        return 0;
    // The same insert-if-absent and update as fijaFiltro, written out here because that function
    // works on the company's own filter table.
    if (valor(ctx.conn,
              QStringLiteral("SELECT COUNT(*) AS n FROM conta_general.\"cuentas muestra filtro\" "
                             "WHERE idcuentacontable = :c"),
              {{"c", id}}, 0)
            .toLongLong() == 0)
        ejecuta(ctx.conn,
                QStringLiteral("INSERT INTO conta_general.\"cuentas muestra filtro\" (idcuentacontable) VALUES (:c)"),
                {{"c", id}});
    ejecuta(ctx.conn,
            QStringLiteral("UPDATE conta_general.\"cuentas muestra filtro\" SET %1 = :e WHERE idcuentacontable = :c")
                .arg(columna),
            {{"e", ctx.boolean(QStringLiteral("pEstado")) ? 1 : 0}, {"c", id}});
    return 1;
}

// The class of an account by the title it hangs from, for its SAT grouping.
enum class Clase { Ninguna, ActivoCirculante, ActivoNoCirculante, PasivoCirculante, PasivoNoCirculante, Capital, Resultados };

// Classifies by the first word of the title, with case and outer spaces ignored. The order
// matters: the account's type is looked at only when the title begins with neither ACTIVO, PASIVO
// nor CAPITAL, so a balance title outweighs a type of "Resultados".
Clase claseDeTitulo(const QString &titulo, const QString &tipoCuenta) {
    const QString t = titulo.trimmed().toUpper();
    // "ACTIVO NO CIRCULANTE" also contains "CIRCULANTE", hence the second test. A title with
    // neither wording, such as "ACTIVO FIJO", counts as non-current. Liabilities follow the same
    // rule.
    if (t.startsWith(QLatin1String("ACTIVO")))
        return t.contains(QLatin1String("CIRCULANTE")) && !t.contains(QLatin1String("NO CIRCULANTE"))
                   ? Clase::ActivoCirculante
                   : Clase::ActivoNoCirculante;
    if (t.startsWith(QLatin1String("PASIVO")))
        return t.contains(QLatin1String("CIRCULANTE")) && !t.contains(QLatin1String("NO CIRCULANTE"))
                   ? Clase::PasivoCirculante
                   : Clase::PasivoNoCirculante;
    if (t.startsWith(QLatin1String("CAPITAL"))) return Clase::Capital;
    if (t.startsWith(QLatin1String("INGRESO")) || t.startsWith(QLatin1String("COSTO")) ||
        t.startsWith(QLatin1String("GASTO")) || tipoCuenta.trimmed().compare(QLatin1String("Resultados"), Qt::CaseInsensitive) == 0)
        return Clase::Resultados;
    // Also the result for an account with no title, whose title text is empty, unless its type is
    // "Resultados". altaRelCuentasSAT answers it with -46.
    return Clase::Ninguna;
}

// Relates an account of the company chart to an account of the SAT grouping
// catalogue, copying the grouping code, name and title the views show.
int altaRelCuentasSAT(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDCuentaContable"));
    // The title is the account's own idctatitulo when it has one, else that of its major account.
    // The LEFT JOINs keep the row when no title is found, so -45 means that the account does not
    // exist or is itself a title, and a lack of class is told apart by -46.
    db::Query c(ctx.conn, QStringLiteral("SELECT c.esctamayor, c.tipocuenta, t.nomcuentafijo AS titulo "
                                         "FROM \"catalogo cuentas contables\" c "
                                         "LEFT JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor "
                                         "LEFT JOIN \"catalogo cuentas contables\" t ON t.esctatitulo = 1 AND "
                                         "t.idcuentacontable = CASE WHEN c.idctatitulo > 0 THEN c.idctatitulo "
                                         "ELSE m.idctatitulo END "
                                         "WHERE c.idcuentacontable = :c AND c.esctatitulo = 0"));
    c.bind(QStringLiteral("c"), id);
    c.open();
    if (c.eof()) return -45;
    const bool mayor = c.field(QStringLiteral("esctamayor")).asInteger() == 1;
    const Clase clase =
        claseDeTitulo(c.field(QStringLiteral("titulo")).asString(), c.field(QStringLiteral("tipocuenta")).asString());
    c.close();
    if (clase == Clase::Ninguna) return -46;

    db::Query s(ctx.conn, QStringLiteral("SELECT idcuentasat, nivel, titulo, subtitulo, codigoagrupador, nombrecuenta, "
                                         "esctamayor, idctamayor FROM conta_general.\"catalogo cuentas sat\" "
                                         "WHERE idcuentasat = :s"));
    s.bind(QStringLiteral("s"), ctx.value(QStringLiteral("pIDCuentaSAT")));
    s.open();
    if (s.eof()) return -47;
    const bool satMayor = s.field(QStringLiteral("esctamayor")).asInteger() == 1;
    const QString titulo = s.field(QStringLiteral("titulo")).asString().trimmed();
    const QString subtitulo = s.field(QStringLiteral("subtitulo")).asString().trimmed().toLower();
    const QString codigo = s.field(QStringLiteral("codigoagrupador")).asString();
    const QString nombre = s.field(QStringLiteral("nombrecuenta")).asString();
    const qint64 idSat = s.field(QStringLiteral("idcuentasat")).asInt64();
    // A major account of the SAT catalogue counts as its own major account, so idctamayorsat is
    // filled the same way for both levels.
    const qint64 idMayorSat = satMayor ? idSat : s.field(QStringLiteral("idctamayor")).asInt64();
    s.close();
    // A subaccount is grouped under a detailed (second-level) code; a major
    // account may take either level.
    if (!mayor && satMayor) return -50;
    // Current and non-current accounts of the catalogue are told apart by the word "largo" in the
    // subtitle, already lowercased above. A subtitle that is empty or lacks the word counts as
    // current.
    const bool largo = subtitulo.contains(QLatin1String("largo"));
    auto es = [&](const char *t) { return titulo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; };
    // The account's class must agree with the title and term of the SAT account, and each class
    // has its own refusal. An account under "Activo no circulante", for example, is refused with
    // -52 if the SAT title is "Activo" but the subtitle lacks "largo".
    switch (clase) {
    case Clase::ActivoCirculante: if (!es("Activo") || largo) return -51; break;
    case Clase::ActivoNoCirculante: if (!es("Activo") || !largo) return -52; break;
    case Clase::PasivoCirculante: if (!es("Pasivo") || largo) return -53; break;
    case Clase::PasivoNoCirculante: if (!es("Pasivo") || !largo) return -54; break;
    case Clase::Capital: if (!es("Capital")) return -55; break;
    case Clase::Resultados:
        // Results accounts are checked by exclusion: a SAT title other than the three balance ones
        // is accepted, so income, cost and expense titles need no list here.
        if (es("Activo") || es("Pasivo") || es("Capital")) return -56;
        break;
    // This class has already returned above; the case keeps the switch complete over the
    // enumeration.
    case Clase::Ninguna: return -46;
    }
    // The code, name and title are stored as copies, so a later change in the SAT catalogue does
    // not reach the account until it is related again. Relating it again overwrites the earlier
    // relation.
    const bool ok = ctx.attempt([&] {
        ejecuta(ctx.conn,
                QStringLiteral("UPDATE \"catalogo cuentas contables\" SET idcuentasat = :s, idctamayorsat = :m, "
                               "codigoagrupadorsat = :cod, nombrecuentasat = :nom, titulosat = :t "
                               "WHERE idcuentacontable = :c"),
                {{"s", idSat}, {"m", idMayorSat}, {"cod", codigo}, {"nom", nombre}, {"t", titulo}, {"c", id}});
    });
    // Gives the account's id, held to at least 1 so that success can't be mistaken for a refusal.
    return ok ? std::max(1, int(id.toLongLong())) : -57;
}

// Deletes an account only after a series of checks, each with its own negative code: ledger lines,
// a linked customer or supplier, a major account that belongs to another module, and products. The
// first one that applies decides the answer. Gives 1 when deleted and 0 when the deletion itself
// fails.
int eliminarCuentasContables(db::ProcContext &ctx) {
    const QVariant id = ctx.value(QStringLiteral("pIDCuentaContable"));
    // A single ledger line is enough to keep the account, whatever its date or amount.
    if (valor(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM contabilidad WHERE idcuentacontable = :c"),
              {{"c", id}}, 0)
            .toLongLong() > 0)
        return -820;
    // MIN brings the links down to one name. Written in the same case, CLIENTE sorts before
    // PROVEEDOR, so an account linked to both is refused as a customer's, with -821. Links to
    // other kinds of entity do not prevent the deletion; they are removed with the account.
    const QString entidad =
        valor(ctx.conn,
              QStringLiteral("SELECT MIN(nomentidad) AS n FROM \"cuentas contables entidades\" "
                             "WHERE idcuentacontable = :c AND upper(nomentidad) IN ('CLIENTE', 'PROVEEDOR')"),
              {{"c", id}}, QString())
            .toString()
            .toUpper();
    if (entidad == QLatin1String("CLIENTE")) return -821;
    if (entidad == QLatin1String("PROVEEDOR")) return -822;
    // A subaccount of the sundry creditors or of the notes receivable or
    // payable stands for a document or person of those modules.
    const QString mayor =
        valor(ctx.conn,
              QStringLiteral("SELECT m.nomcuentafijo FROM \"catalogo cuentas contables\" c "
                             "JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor "
                             "WHERE c.idcuentacontable = :c AND c.esctamayor = 0"),
              {{"c", id}}, QString())
            .toString()
            .trimmed()
            .toUpper();
    // The comparison uses the major account's fixed name (nomcuentafijo), which modCuentasEn does
    // not change, so renaming the major account does not lift the refusal. For a major account the
    // query finds no row and these tests pass.
    if (mayor == QLatin1String("ACREEDORES DIVERSOS")) return -823;
    if (mayor == QLatin1String("DOCUMENTOS POR COBRAR")) return -826;
    if (mayor == QLatin1String("DOCUMENTOS POR PAGAR") || mayor == QLatin1String("DOCUMENTOS POR PAGAR LARGO PLAZO"))
        return -827;
    // Products refer to accounts from two tables, and a use in either one is enough to refuse.
    if (valor(ctx.conn,
              QStringLiteral("SELECT (SELECT COUNT(*) FROM productos WHERE idcuentacontable = :c) + "
                             "(SELECT COUNT(*) FROM \"productos cuentas\" WHERE idcuentacontable = :c) AS n"),
              {{"c", id}}, 0)
            .toLongLong() > 0)
        return -828;
    // A subaccount under another one is not removed with it: only leaves go.
    const bool ok = ctx.attempt([&] {
        // The rows that carry the account's id go first and the catalogue row last, so no step
        // leaves them pointing to an account already gone. A new table that hangs from the account
        // belongs before the last name.
        for (const char *tabla : {"cuentas contables filtro", "cuentas contables detalles", "cuentas contables ieps",
                                  "cuentas contables entidades", "cuentas contables registro",
                                  "catalogo cuentas contables"})
            ejecuta(ctx.conn,
                    QStringLiteral("DELETE FROM \"%1\" WHERE idcuentacontable = :c").arg(QString::fromLatin1(tabla)),
                    {{"c", id}});
    });
    return ok ? 1 : 0;
}

// Answers 1 or 0 and never an error code: an account with no IEPS row, or with a rate of zero,
// gives 0.
int tieneIEPS(db::ProcContext &ctx) {
    return valor(ctx.conn,
                 QStringLiteral("SELECT COUNT(*) AS n FROM \"cuentas contables ieps\" WHERE idcuentacontable = :c "
                                "AND porcentajeieps > 0"),
                 {{"c", ctx.value(QStringLiteral("pIDCuentaContable"))}}, 0)
                       .toLongLong() > 0
               ? 1
               : 0;
}

// Reads the exempt flag from the account itself, as set when it was created or by the "esexenta"
// change. An unknown account also gives 0.
int tieneParteExenta(db::ProcContext &ctx) {
    return valor(ctx.conn,
                 QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :c "
                                "AND esexenta = 1"),
                 {{"c", ctx.value(QStringLiteral("pIDCuentaContable"))}}, 0)
                       .toLongLong() > 0
               ? 1
               : 0;
}

}  // namespace

// Ties each procedure name to its parameters and its function. The functions read parameters by
// these same names, in ctx calls and in the column lists given to inserta, so a name changed here
// must be changed there too.
void registraContabilidadCuentas() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaCuentas;1"),
          {{"pNivelCuenta", K::Integer},  {"pNumNivel", K::Integer},     {"pPosicion", K::Integer},
           {"pNumCuenta", K::Text},       {"pNomCuenta", K::Text},       {"pNomCuentafijo", K::Text},
           {"pNaturaleza", K::Text},      {"pTipoCuenta", K::Text},      {"pIDAntecesor", K::Integer},
           {"pIDCtaMayor", K::Integer},   {"pIDCtaTitulo", K::Integer},  {"pEsCtaMayor", K::Boolean},
           {"pEsCtaTitulo", K::Boolean},  {"pIDEmpresa", K::Integer},    {"pIDSucursal", K::Integer},
           {"pEsFiscal", K::Integer},     {"pEsExenta", K::Boolean},     {"pFiltroProvServicios", K::Boolean},
           {"pFiltroCajaChica", K::Boolean}, {"pFiltroPolizaCheque", K::Boolean}, {"pFiltroProgPagos", K::Boolean},
           {"pFiltroFacturacion", K::Boolean}, {"pTieneSucursales", K::Boolean}, {"pEsTasaCero", K::Boolean}},
          altaCuentas);
    r.add(QStringLiteral("stpAltaCuentasDetalles;1"),
          {{"pIDCuentaContable", K::Integer}, {"pIDMoneda", K::Integer},   {"pPaterno", K::Text},
           {"pMaterno", K::Text},            {"pNombre", K::Text},        {"pNomCompleto", K::Text},
           {"pNumero", K::Integer},          {"pTipoPersona", K::Text},   {"pIDRFC", K::Integer},
           {"pTieneSucursales", K::Boolean}, {"pEsMatriz", K::Boolean},   {"pDomicilio", K::Text},
           {"pNumExterior", K::Text},        {"pNumInterior", K::Text},   {"pColonia", K::Text},
           {"pCodigoPostal", K::Integer},    {"pLocalidad", K::Text},     {"pEstado", K::Text},
           {"pPais", K::Text},               {"pTelefono1", K::Text},     {"pTelefono2", K::Text},
           {"pTelefono3", K::Text},          {"pEmail", K::Text},         {"pDiasCondPago", K::Currency},
           {"pDiasCondEntrega", K::Currency}, {"pDiasProntoPago", K::Currency}, {"pDescProntoPago", K::Currency},
           {"pEsMedico", K::Boolean},        {"pUsuario", K::Text}},
          altaCuentasDetalles);
    r.add(QStringLiteral("stpAltaCuentasIEPS;1"),
          {{"pIDCuentaContable", K::Integer}, {"pPorcIEPS", K::Rate}, {"pUsuario", K::Text}}, altaCuentasIEPS);
    r.add(QStringLiteral("stpAltaCuentasEntidades;1"),
          {{"pIDCuentaContable", K::Integer}, {"pIDEntidad", K::Integer}, {"pNomEntidad", K::Text},
           {"pUsuario", K::Text}},
          altaCuentasEntidades);
    r.add(QStringLiteral("stpModCuentas;1"),
          {{"pIDCuenta", K::Integer}, {"pCambio", K::Text}, {"pNomCuenta", K::Text}, {"pPosicion", K::Integer},
           {"pNaturaleza", K::Text}, {"pTipoCuenta", K::Text}, {"pIDTitulo", K::Integer}, {"pEsExenta", K::Boolean},
           {"pSinRFC", K::Boolean}},
          modCuentas);
    // The same function serves both charts through a thin wrapper, so a new kind of change in
    // modCuentasEn needs its parameter declared in one list or in both, depending on which charts
    // accept it.
    r.add(QStringLiteral("stpModCuentasBase;1"),
          {{"pIDCuenta", K::Integer}, {"pCambio", K::Text}, {"pNomCuenta", K::Text}, {"pPosicion", K::Integer},
           {"pNaturaleza", K::Text}, {"pTipoCuenta", K::Text}, {"pIDTitulo", K::Integer}},
          modCuentasBase);
    r.add(QStringLiteral("stpModFiltroCuentasMuestra;1"),
          {{"pIDCuenta", K::Int64}, {"pFiltro", K::Int64}, {"pEstado", K::Boolean}}, modFiltroCuentasMuestra);
    r.add(QStringLiteral("stpAltaRelCuentasSAT;1"), {{"pIDCuentaContable", K::Integer}, {"pIDCuentaSAT", K::Integer}},
          altaRelCuentasSAT);
    // Takes both a number and a name for the filter, where the base chart's form above takes only
    // the number.
    r.add(QStringLiteral("stpModFiltroCuentas;1"),
          {{"pIDCuenta", K::Int64}, {"pNumFiltro", K::Int64}, {"pNomFiltro", K::Text}, {"pEstado", K::Boolean}},
          modFiltroCuentas);
    r.add(QStringLiteral("stpEliminarCuentasContables;1"), {{"pIDCuentaContable", K::Int64}},
          eliminarCuentasContables);
    r.add(QStringLiteral("stpTieneIEPS;1"), {{"pIDCuentaContable", K::Integer}}, tieneIEPS);
    r.add(QStringLiteral("stpTieneParteExenta;1"), {{"pIDCuentaContable", K::Integer}}, tieneParteExenta);
}

}  // namespace qv::procedures
