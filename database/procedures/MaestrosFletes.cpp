// Freight and gas-distribution records: trucks and their assignments,
// drivers, permit holders, the tariff catalogues, load reports and the
// meter-reading settlements of gas units.
#include "database/procedures/MaestrosComun.h"

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using namespace maestros;
// Compiled in one unit with the complement procedures, whose comp::existe is
// declared in this same scope: declared here too, the two stay overloads.
using maestros::existe;

// The first of the unique checks that a row would break: each is a COUNT
// statement with its parameters and the code it answers.
struct Unico {
    // The statement must give its count in the first column; the alias is free, because the reader
    // takes the column by position.
    QString sql;
    // Placeholder names go without their colon and must match those in sql; each entry carries its
    // own full set, since nothing is shared between checks.
    std::vector<std::pair<const char *, QVariant>> params;
    // Must not be 0, which primeroRepetido keeps for the case where no check is broken.
    int codigo;
};
// Runs the checks in list order and stops at the first count above 0, so the order decides which
// code the caller sees. If the number and the RFC of a permit holder are both taken,
// altaPermisionarios answers -374 and the RFC is not even asked about.
int primeroRepetido(db::Connection &c, const std::vector<Unico> &unicos) {
    for (const Unico &u : unicos) {
        db::Query q(c, u.sql);
        for (const auto &[n, v] : u.params) q.bind(QString::fromLatin1(n), v);
        q.open();
        // A COUNT without grouping gives one row even when nothing matches, so the field can be
        // read without testing for the end.
        if (q.field(q.fieldNames().first()).asInt64() > 0) return u.codigo;
    }
    return 0;
}

// Answers -200 for a taken number, -201 for a failed insert, or the new truck's id. The number is
// unique within company, branch and truck type, so number 5 may exist once for each type in the
// same branch.
int altaCamiones(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa")), sucursal = ctx.value(QStringLiteral("pIDSucursal"));
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM camiones WHERE idempresa = :e AND idsucursal = :s "
                              "AND tipocamion = :t AND numcamion = :n"),
               {{"e", empresa}, {"s", sucursal}, {"t", ctx.value(QStringLiteral("pTipoCamion"))},
                {"n", ctx.value(QStringLiteral("pNumCamion"))}}))
        return -200;
    // Column names come from the parameter names, as pCapacidadMax goes to capacidadmax. pClave
    // needs its entry because the rule would give clave, while the column is clavecamion.
    const qint64 id = insertaFila(
        ctx, QStringLiteral("camiones"), QStringLiteral("idcamion"),
        filaDeParametros(ctx, {"pIDEmpresa", "pIDSucursal", "pTipoCamion", "pNumCamion", "pClave", "pDescripcion",
                               "pMarca", "pModelo", "pMotor", "pRFV", "pPlacas", "pCapacidadMax", "pLimiteCarga"},
                         {{"pClave", "clavecamion"}}));
    if (id <= 0) return -201;
    // The history row needs the id just made, so it can only follow the truck. Both inserts share
    // -201, and the caller can't tell from the code which one failed.
    if (insertaFila(ctx, QStringLiteral("camiones registro"), QStringLiteral("idcamionregistro"),
                    {{QStringLiteral("idcamion"), id},
                     {QStringLiteral("fecharegistro"), ctx.value(QStringLiteral("pFechaRegistro"))}}) <= 0)
        return -201;
    return int(id);
}

// Rewrites the descriptive columns together, so the caller has to send the unchanged ones too.
// Company, branch, type and number are left out: the uniqueness that altaCamiones checks rests on
// them and needs no new check here.
int modCamiones(db::ProcContext &ctx) {
    int n = 0;
    const bool ok = ctx.attempt([&] {
        n = ejecuta(ctx.conn,
                    QStringLiteral("UPDATE camiones SET clavecamion = :c, descripcion = :d, marca = :ma, modelo = :mo, "
                                   "motor = :mt, rfv = :r, placas = :p, capacidadmax = :cm, limitecarga = :l "
                                   "WHERE idcamion = :i"),
                    {{"c", ctx.value(QStringLiteral("pClave"))},
                     {"d", ctx.value(QStringLiteral("pDescripcion"))},
                     {"ma", ctx.value(QStringLiteral("pMarca"))},
                     {"mo", ctx.value(QStringLiteral("pModelo"))},
                     {"mt", ctx.value(QStringLiteral("pMotor"))},
                     {"r", ctx.value(QStringLiteral("pRFV"))},
                     {"p", ctx.value(QStringLiteral("pPlacas"))},
                     {"cm", ctx.value(QStringLiteral("pCapacidadMax"))},
                     {"l", ctx.value(QStringLiteral("pLimiteCarga"))},
                     {"i", ctx.value(QStringLiteral("pIDCamion"))}});
    });
    // -1 covers both a refused statement (ok is false) and an id that matches no truck (n stays
    // 0).
    return ok && n == 1 ? 1 : -1;
}

// A new assignment of a truck ends its current one: the four steps answer
// -203 to -206 when refused.
int asignaCamion(db::ProcContext &ctx, const QVariant &permisionario) {
    // The permit holder comes in as an argument because the two callers get it from different
    // places; the rest is read from parameters that both procedures declare under the same names.
    const QVariant camion = ctx.value(QStringLiteral("pIDCamion")), usuario = ctx.value(QStringLiteral("pUsuario"));
    // With no active assignment MIN gives null, which converts to 0, and the two closing steps
    // below are skipped: the first assignment of a truck goes straight to the insert.
    const qint64 anterior =
        valor(ctx.conn, QStringLiteral("SELECT MIN(idcamionchofer) AS id FROM \"camiones choferes\" WHERE idcamion = :c "
                                       "AND esactivo = 1"),
              {{"c", camion}}, 0)
            .toLongLong();
    if (anterior > 0) {
        // The update runs inside attempt so that a refusal comes back as false and this step can
        // answer its own code instead of ending the procedure with an error.
        if (!ctx.attempt([&] {
                ejecuta(ctx.conn, QStringLiteral("UPDATE \"camiones choferes\" SET esactivo = 0 WHERE idcamionchofer = :a"),
                        {{"a", anterior}});
            }))
            return -203;
        // Marks the existing history rows of the ended assignment as 'Baja' in place; no extra row
        // is added for the ending.
        if (!ctx.attempt([&] {
                ejecuta(ctx.conn,
                        QStringLiteral("UPDATE \"camiones choferes registro\" SET estadoregistro = 'Baja', "
                                       "tiporegistro = 'Baja' WHERE idcamionchofer = :a"),
                        {{"a", anterior}});
            }))
            return -204;
    }
    // The old assignment has to be closed before this row goes in, or the truck would have two
    // current ones. esactivo is not among the columns given here, though the lookups of the
    // current assignment depend on it being 1.
    const qint64 id = insertaFila(ctx, QStringLiteral("camiones choferes"), QStringLiteral("idcamionchofer"),
                                  {{QStringLiteral("idcamion"), camion},
                                   {QStringLiteral("idpermisionario"), permisionario},
                                   {QStringLiteral("idchofer"), ctx.value(QStringLiteral("pIDChofer"))},
                                   {QStringLiteral("fecha"), ctx.value(QStringLiteral("pFecha"))},
                                   {QStringLiteral("usuario"), usuario}});
    if (id <= 0) return -205;
    // The history row takes pFecha, the date of the assignment itself, as neither caller declares
    // a separate registration date.
    if (insertaFila(ctx, QStringLiteral("camiones choferes registro"), QStringLiteral("idcamionchoferregistro"),
                    {{QStringLiteral("idcamionchofer"), id},
                     {QStringLiteral("fecharegistro"), ctx.value(QStringLiteral("pFecha"))},
                     {QStringLiteral("usuario"), usuario}}) <= 0)
        return -206;
    // The driver's row keeps the truck as well, so the link is held in two tables and must be
    // written together with the assignment. modChoferes can also write this column.
    ejecuta(ctx.conn, QStringLiteral("UPDATE choferes SET idcamion = :c WHERE idchofer = :d"),
            {{"c", camion}, {"d", ctx.value(QStringLiteral("pIDChofer"))}});
    return int(id);
}

// The permit holder has to be read before asignaCamion runs, because that call sets esactivo to 0
// on the row read here. A truck without an active assignment gets a permit holder of 0.
int altaCamionChofer(db::ProcContext &ctx) {
    // A permit holder already on the truck stays with the new driver.
    const QVariant permisionario =
        valor(ctx.conn, QStringLiteral("SELECT MIN(idpermisionario) AS p FROM \"camiones choferes\" WHERE idcamion = :c "
                                       "AND esactivo = 1"),
              {{"c", ctx.value(QStringLiteral("pIDCamion"))}}, 0);
    return asignaCamion(ctx, permisionario);
}

// Takes the permit holder from the caller and ignores the one on the truck's current assignment,
// which is the one difference from altaCamionChofer.
int altaCamionPermisionarioChofer(db::ProcContext &ctx) {
    return asignaCamion(ctx, ctx.value(QStringLiteral("pIDPermisionario")));
}

// Shared by altaChoferes and modChoferes: a name added here is written by both, so it must be
// declared for both procedures and have a column of the same name in lower case without the p.
// pFechaRegistro is left out because it belongs to the history table. At namespace scope the
// list's array lives as long as the program.
const std::initializer_list<const char *> camposChofer = {
    "pPaterno", "pMaterno", "pNombre", "pNomChofer", "pTipoChofer", "pTipoPersona", "pRFC", "pDomicilio",
    "pNumExterior", "pNumInterior", "pColonia", "pCodigoPostal", "pLocalidad", "pEstado", "pPais", "pTelefono1",
    "pTelefono2", "pTelefono3", "pEmail", "pUsuario"};

// Answers the new driver's id, or -202 when either the driver or the history row can't be
// inserted. No repeated number is looked for beforehand.
int altaChoferes(db::ProcContext &ctx) {
    Fila fila = filaDeParametros(ctx, camposChofer);
    // These three say where the driver belongs and are kept out of the shared list, so that a
    // change can't move a driver to another company or branch. The same naming rule applies:
    // pNumChofer goes to numchofer.
    for (const char *p : {"pIDEmpresa", "pIDSucursal", "pNumChofer"})
        fila.emplace_back(QString::fromLatin1(p).mid(1).toLower(), ctx.value(QString::fromLatin1(p)));
    const qint64 id = insertaFila(ctx, QStringLiteral("choferes"), QStringLiteral("idchofer"), fila);
    if (id <= 0) return -202;
    if (insertaFila(ctx, QStringLiteral("choferes registro"), QStringLiteral("idchoferregistro"),
                    {{QStringLiteral("idchofer"), id},
                     {QStringLiteral("fecharegistro"), ctx.value(QStringLiteral("pFechaRegistro"))},
                     {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}}) <= 0)
        return -202;
    return int(id);
}

// Builds its UPDATE from the row, so the SET list and the bound values must come from the same
// fila in the same order. The driver's number can change here; company and branch can't.
int modChoferes(db::ProcContext &ctx) {
    Fila fila = filaDeParametros(ctx, camposChofer);
    fila.emplace_back(QStringLiteral("numchofer"), ctx.value(QStringLiteral("pNumChofer")));
    // Null means leave the truck as it is, so the column drops out of the statement. A value of 0
    // is not null and is written.
    if (!ctx.isNull(QStringLiteral("pIDCamion"))) fila.emplace_back(QStringLiteral("idcamion"), ctx.value(QStringLiteral("pIDCamion")));
    QStringList sets;
    // Placeholders are numbered by position: paterno is :v0, the last shared field usuario is
    // :v19, numchofer is :v20 and idcamion, when present, is :v21. Nothing may be added to fila
    // between this loop and the binding.
    for (std::size_t i = 0; i < fila.size(); ++i) sets << QStringLiteral("%1 = :v%2").arg(fila[i].first).arg(i);
    int n = 0;
    const bool ok = ctx.attempt([&] {
        db::Query u(ctx.conn, QStringLiteral("UPDATE choferes SET %1 WHERE idchofer = :id").arg(sets.join(u',')));
        for (std::size_t i = 0; i < fila.size(); ++i) u.bind(QStringLiteral("v%1").arg(i), fila[i].second);
        u.bind(QStringLiteral("id"), ctx.value(QStringLiteral("pIDChofer")));
        n = u.exec();
    });
    // Here a refused statement (0) is told apart from an id that matches no driver (-1), unlike
    // modCamiones, where both give -1.
    if (!ok) return 0;
    return n == 1 ? 1 : -1;
}

// Checks number, RFC and key within the company and branch, then inserts. Unlike the other
// catalogue inserts, a failed one answers 0 rather than a code of its own.
int altaPermisionarios(db::ProcContext &ctx) {
    const QVariant e = ctx.value(QStringLiteral("pIDEmpresa")), s = ctx.value(QStringLiteral("pIDSucursal"));
    // Ends in AND on purpose: each check below adds its own condition to it.
    const QString base = QStringLiteral("SELECT COUNT(*) AS n FROM permisionarios WHERE idempresa = :e AND idsucursal = :s AND ");
    // The extra test against the empty text lets many permit holders go without an RFC or a key;
    // without it the second one with a blank RFC would be refused with -375.
    if (const int c = primeroRepetido(
            ctx.conn, {{base + QStringLiteral("numpermisionario = :v"),
                        {{"e", e}, {"s", s}, {"v", ctx.value(QStringLiteral("pNumPermisionario"))}}, -374},
                       {base + QStringLiteral("rfc = :v AND rfc <> ''"),
                        {{"e", e}, {"s", s}, {"v", ctx.text(QStringLiteral("pRFC")).trimmed()}}, -375},
                       {base + QStringLiteral("cvepermisionario = :v AND cvepermisionario <> ''"),
                        {{"e", e}, {"s", s}, {"v", ctx.text(QStringLiteral("pCvePermisionario")).trimmed()}}, -376}}))
        return c;
    Fila fila = filaDeParametros(ctx, {"pIDEmpresa", "pIDSucursal", "pNumPermisionario", "pCvePermisionario",
                                       "pTipoPersona", "pRFC", "pPaterno", "pMaterno", "pNombre", "pNomPermisionario",
                                       "pPorcComision", "pFecha", "pUsuario"});
    // Stores the same trimmed text that the checks compared. If ' ABC ' were stored with its
    // blanks, a later check for 'ABC' would not find it and the repeat would pass.
    for (auto &[c, v] : fila)
        if (c == QLatin1String("rfc") || c == QLatin1String("cvepermisionario")) v = v.toString().trimmed();
    const qint64 id = insertaFila(ctx, QStringLiteral("permisionarios"), QStringLiteral("idpermisionario"), fila);
    return id > 0 ? int(id) : 0;
}

// A number of 0 or less takes the branch's next city number inside the save.
int altaCiudades(db::ProcContext &ctx) {
    // The number is settled first, then checked, then written, so the three steps work on one
    // value. It answers the new id, -360 to -362 for a repeat, or -363 for a failed insert.
    const QVariant e = ctx.value(QStringLiteral("pIDEmpresa")), s = ctx.value(QStringLiteral("pIDSucursal"));
    QVariant numero = ctx.value(QStringLiteral("pNumCiudad"));
    // A null number converts to 0 and so also takes the next one. The company and branch passed
    // here are the same pair that the number check below uses.
    if (numero.toLongLong() <= 0)
        numero = ctx.nextNumber(QStringLiteral("ciudades"), QStringLiteral("numciudad"),
                                {{QStringLiteral("idempresa"), e}, {QStringLiteral("idsucursal"), s}});
    // The scopes differ: the number is unique within the branch, but key and name within the whole
    // company. Two branches may both have a city number 7, yet not two cities of the same name.
    if (const int c = primeroRepetido(
            ctx.conn,
            {{QStringLiteral("SELECT COUNT(*) AS n FROM ciudades WHERE idempresa = :e AND idsucursal = :s AND numciudad = :v"),
              {{"e", e}, {"s", s}, {"v", numero}},
              -360},
             {QStringLiteral("SELECT COUNT(*) AS n FROM ciudades WHERE idempresa = :e AND claveciudad = :v"),
              {{"e", e}, {"v", ctx.value(QStringLiteral("pCveCiudad"))}}, -361},
             {QStringLiteral("SELECT COUNT(*) AS n FROM ciudades WHERE idempresa = :e AND nomciudad = :v"),
              {{"e", e}, {"v", ctx.value(QStringLiteral("pNomCiudad"))}}, -362}}))
        return c;
    Fila fila = filaDeParametros(ctx,
                                 {"pIDEmpresa", "pIDSucursal", "pIDEstado", "pNumCiudad", "pCveCiudad", "pNomCiudad",
                                  "pGrupo", "pKms", "pFecha", "pUsuario"},
                                 {{"pCveCiudad", "claveciudad"}});
    // The row was filled from pNumCiudad as it was sent. Without this replacement a city sent with
    // 0 would be stored with 0 instead of the number just assigned and checked.
    for (auto &[c, v] : fila)
        if (c == QLatin1String("numciudad")) v = numero;
    const qint64 id = insertaFila(ctx, QStringLiteral("ciudades"), QStringLiteral("idciudad"), fila);
    return id > 0 ? int(id) : -363;
}

// One field of a city per call; the others are sent as they are.
int modCiudades(db::ProcContext &ctx) {
    // Blanks and case don't matter in the field's name: ' kms ' selects KMS.
    const QString cambio = ctx.text(QStringLiteral("pCambio")).trimmed().toUpper();
    // Read together with parametros below by the same index: CLAVE sits at index 1 in both, giving
    // the column claveciudad and the parameter pCveCiudad.
    const std::pair<const char *, const char *> campos[] = {{"NUMERO", "numciudad"}, {"CLAVE", "claveciudad"},
                                                            {"NOMBRE", "nomciudad"}, {"GRUPO", "grupo"},
                                                            {"KMS", "kms"},          {"ESTADO", "idestado"}};
    // Must keep the same order and length as campos. An entry moved in just one of the two would
    // write one field's value into another field's column.
    const std::pair<const char *, const char *> parametros[] = {{"NUMERO", "pNumCiudad"}, {"CLAVE", "pCveCiudad"},
                                                                {"NOMBRE", "pNomCiudad"}, {"GRUPO", "pGrupo"},
                                                                {"KMS", "pKms"},          {"ESTADO", "pIDEstado"}};
    QString columna, parametro;
    // The words are distinct, so at most one entry matches and the loop needs no early exit.
    for (std::size_t i = 0; i < std::size(campos); ++i)
        if (cambio == QLatin1String(campos[i].first)) {
            columna = QString::fromLatin1(campos[i].second);
            parametro = QString::fromLatin1(parametros[i].second);
        }
    // An unknown or empty word ends here, before any statement is built; otherwise the UPDATE
    // would have no column name.
    if (columna.isEmpty()) return -378;
    int n = 0;
    // The column is one of the fixed names above; a number, key or name
    // taken by another city is refused by the city keys.
    const bool ok = ctx.attempt([&] {
        // A column name can't be a bound parameter, so it is placed in the text, while the value
        // stays bound. The user is recorded whichever field changes.
        n = ejecuta(ctx.conn, QStringLiteral("UPDATE ciudades SET %1 = :v, usuario = :u WHERE idciudad = :i").arg(columna),
                    {{"v", ctx.value(parametro)},
                     {"u", ctx.value(QStringLiteral("pUsuario"))},
                     {"i", ctx.value(QStringLiteral("pIDCiudad"))}});
    });
    // A refusal by the keys and an id that matches no city both answer -377.
    return ok && n == 1 ? 1 : -377;
}

// This catalogue has no company or branch in its checks or its row: number, key and description
// are each unique across the whole table.
int altaFraccionClase(db::ProcContext &ctx) {
    // arg gives a new text and leaves this one with its %1, so the same template serves the three
    // checks.
    const QString sql = QStringLiteral("SELECT COUNT(*) AS n FROM \"fracciones clase\" WHERE %1 = :v");
    if (const int c = primeroRepetido(
            ctx.conn, {{sql.arg(QStringLiteral("numfraccion")), {{"v", ctx.value(QStringLiteral("pNumFraccion"))}}, -370},
                       {sql.arg(QStringLiteral("clavefraccion")), {{"v", ctx.value(QStringLiteral("pCveFraccion"))}}, -371},
                       {sql.arg(QStringLiteral("descfraccion")), {{"v", ctx.value(QStringLiteral("pDescFraccion"))}}, -372}}))
        return c;
    // pCveFraccion needs its entry because the naming rule would give cvefraccion. The class
    // number is stored without a repeat check, as many fractions may share a class.
    const qint64 id = insertaFila(ctx, QStringLiteral("fracciones clase"), QStringLiteral("idfraccion"),
                                  filaDeParametros(ctx, {"pNumFraccion", "pNumClase", "pCveFraccion", "pDescFraccion",
                                                         "pUsuario"},
                                                   {{"pCveFraccion", "clavefraccion"}}));
    return id > 0 ? int(id) : -373;
}

// Writes the five columns in one statement, so unchanged values have to be sent again. Repeats are
// not looked for beforehand as in altaFraccionClase; a refusal by the database and a missing id
// both answer -380.
int modFracciones(db::ProcContext &ctx) {
    int n = 0;
    const bool ok = ctx.attempt([&] {
        n = ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"fracciones clase\" SET numfraccion = :n, numclase = :c, clavefraccion = :k, "
                                   "descfraccion = :d, usuario = :u WHERE idfraccion = :i"),
                    {{"n", ctx.value(QStringLiteral("pNumFraccion"))},
                     {"c", ctx.value(QStringLiteral("pNumClase"))},
                     {"k", ctx.value(QStringLiteral("pCveFraccion"))},
                     {"d", ctx.value(QStringLiteral("pDescFraccion"))},
                     {"u", ctx.value(QStringLiteral("pUsuario"))},
                     {"i", ctx.value(QStringLiteral("pIDFraccion"))}});
    });
    return ok && n == 1 ? 1 : -380;
}

// Number and name are unique within company, branch and type together, so number 3 may exist once
// under each type of the same branch.
int altaTiposRecEntrega(db::ProcContext &ctx) {
    const QVariant e = ctx.value(QStringLiteral("pIDEmpresa")), s = ctx.value(QStringLiteral("pIDSucursal")),
                   t = ctx.value(QStringLiteral("pTipoRecoleccion"));
    const QString base = QStringLiteral("SELECT COUNT(*) AS n FROM \"tipos recoleccion entrega\" WHERE idempresa = :e "
                                        "AND idsucursal = :s AND tiporecoleccion = :t AND ");
    // The parameter is spelled pRecoleecion, as it is registered; both must change together or not
    // at all.
    if (const int c = primeroRepetido(
            ctx.conn, {{base + QStringLiteral("numrecoleccion = :v"),
                        {{"e", e}, {"s", s}, {"t", t}, {"v", ctx.value(QStringLiteral("pNumRecoleccion"))}}, -365},
                       {base + QStringLiteral("recoleccion = :v"),
                        {{"e", e}, {"s", s}, {"t", t}, {"v", ctx.value(QStringLiteral("pRecoleecion"))}}, -366}}))
        return c;
    // The entry in the last list ties the parameter to the real column: the naming rule alone
    // would look for a column recoleecion.
    const qint64 id = insertaFila(ctx, QStringLiteral("tipos recoleccion entrega"), QStringLiteral("idrecoleccion"),
                                  filaDeParametros(ctx, {"pIDEmpresa", "pIDSucursal", "pTipoRecoleccion",
                                                         "pNumRecoleccion", "pRecoleecion", "pFecha", "pUsuario"},
                                                   {{"pRecoleecion", "recoleccion"}}));
    return id > 0 ? int(id) : -367;
}

// The parameters have other names than in altaTiposRecEntrega, and pNomRecEntrega goes to
// recoleccion, so the columns are written out instead of derived. The type, company and branch
// stay as they were created.
int modTipoRecEntrega(db::ProcContext &ctx) {
    int n = 0;
    const bool ok = ctx.attempt([&] {
        n = ejecuta(ctx.conn,
                    QStringLiteral("UPDATE \"tipos recoleccion entrega\" SET numrecoleccion = :n, recoleccion = :r, "
                                   "usuario = :u WHERE idrecoleccion = :i"),
                    {{"n", ctx.value(QStringLiteral("pNumRecEntrega"))},
                     {"r", ctx.value(QStringLiteral("pNomRecEntrega"))},
                     {"u", ctx.value(QStringLiteral("pUsuario"))},
                     {"i", ctx.value(QStringLiteral("pIDRecoleccion"))}});
    });
    return ok && n == 1 ? 1 : -379;
}

// The parent type is looked up first, so a tariff isn't attached to an id that doesn't exist. -369
// answers both a missing type and a failed insert.
int altaTarifaRecEntrega(db::ProcContext &ctx) {
    if (!existe(ctx.conn,
                QStringLiteral("SELECT COUNT(*) AS n FROM \"tipos recoleccion entrega\" WHERE idrecoleccion = :i"),
                {{"i", ctx.value(QStringLiteral("pIDRecoleccion"))}}))
        return -369;
    const qint64 id = insertaFila(ctx, QStringLiteral("tarifas recoleccion entrega"),
                                  QStringLiteral("idtarifarecentrega"),
                                  filaDeParametros(ctx, {"pIDRecoleccion", "pLimiteInferior", "pTarifa", "pFecha",
                                                         "pUsuario"}));
    return id > 0 ? int(id) : -369;
}

// An id of 0 or less is refused without a query, as the test on the left ends the condition. The
// city must exist, since eliminaCatalogo removes these tariffs together with their city.
int altaTarifaClaseCiudad(db::ProcContext &ctx) {
    if (ctx.int64(QStringLiteral("pIDCiudad")) <= 0 ||
        !existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM ciudades WHERE idciudad = :i"),
                {{"i", ctx.value(QStringLiteral("pIDCiudad"))}}))
        return -381;
    // The class just has to be positive; it is not looked up in the fractions catalogue.
    if (ctx.int64(QStringLiteral("pNumClase")) <= 0) return -382;
    const qint64 id = insertaFila(ctx, QStringLiteral("tarifas clase ciudad"), QStringLiteral("idtarifaclaseciudad"),
                                  filaDeParametros(ctx, {"pIDCiudad", "pNumClase", "pTarifa", "pFecha", "pUsuario"}));
    return id > 0 ? int(id) : -383;
}

// A report number of the same company and branch is recorded again (its data
// rewritten, its id kept); a number of another company or branch is taken.
int altaInformeCarga(db::ProcContext &ctx) {
    // Searches by number alone, without company or branch, because a number used elsewhere has to
    // be found in order to be refused.
    db::Query q(ctx.conn, QStringLiteral("SELECT idinformecarga, idempresa, idsucursal FROM \"informe carga\" "
                                         "WHERE numinforme = :n"));
    q.bind(QStringLiteral("n"), ctx.value(QStringLiteral("pNumInforme")));
    q.open();
    // The part of the row common to a new and a repeated report. Company, branch and number are
    // missing because they identify the report and must not change when it is recorded again.
    Fila fila = filaDeParametros(ctx, {"pIDPermisionario", "pIDCamion", "pIDChofer", "pIDOrigen", "pIDDestino",
                                       "pUsuario", "pFecha"});
    // Missing values are written as 0 instead of null, and this runs before the two paths part so
    // that both store them alike.
    for (auto &[c, v] : fila)
        if (v.isNull()) v = 0;
    // The first row found decides. With report 12 of company 1, branch 1 stored, a call with the
    // same three rewrites it, while one from branch 2 gets -399 before anything is written.
    if (!q.eof()) {
        const qint64 id = q.field(QStringLiteral("idinformecarga")).asInt64();
        if (q.field(QStringLiteral("idempresa")).asInt64() != ctx.int64(QStringLiteral("pIDEmpresa")) ||
            q.field(QStringLiteral("idsucursal")).asInt64() != ctx.int64(QStringLiteral("pIDSucursal")))
            return -399;
        // The id was copied out above, so the lookup can be closed before the UPDATE on the same
        // table starts.
        q.close();
        QStringList sets;
        // The positions give idpermisionario = :v0 through fecha = :v6, and the binding loop below
        // walks the same row in the same order.
        for (std::size_t i = 0; i < fila.size(); ++i) sets << QStringLiteral("%1 = :v%2").arg(fila[i].first).arg(i);
        db::Query u(ctx.conn, QStringLiteral("UPDATE \"informe carga\" SET %1 WHERE idinformecarga = :id").arg(sets.join(u',')));
        for (std::size_t i = 0; i < fila.size(); ++i) u.bind(QStringLiteral("v%1").arg(i), fila[i].second);
        u.bind(QStringLiteral("id"), id);
        u.exec();
        return int(id);
    }
    q.close();
    // Just for a new report: from here on the number belongs to this company and branch, which is
    // what the comparison above tests on the next call.
    fila.emplace_back(QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa")));
    fila.emplace_back(QStringLiteral("idsucursal"), ctx.value(QStringLiteral("pIDSucursal")));
    fila.emplace_back(QStringLiteral("numinforme"), ctx.value(QStringLiteral("pNumInforme")));
    const qint64 id = insertaFila(ctx, QStringLiteral("informe carga"), QStringLiteral("idinformecarga"), fila);
    return id > 0 ? int(id) : -399;
}

// A waybill travels on one report: one already on a report is refused.
int altaInformeCargaDetalle(db::ProcContext &ctx) {
    // A missing report answers 0, which sets it apart from the -399 of a line that could not be
    // inserted.
    if (!existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM \"informe carga\" WHERE idinformecarga = :i"),
                {{"i", ctx.value(QStringLiteral("pIDInforme"))}}))
        return 0;
    // No query here asks whether pIDFactura already has a line; a refusal shows as an insert that
    // gives no id.
    const qint64 id = insertaFila(ctx, QStringLiteral("informe carga detalles"), QStringLiteral("idinformecargadetalle"),
                                  {{QStringLiteral("idinformecarga"), ctx.value(QStringLiteral("pIDInforme"))},
                                   {QStringLiteral("idfactura"), ctx.value(QStringLiteral("pIDFactura"))},
                                   {QStringLiteral("usuario"), ctx.value(QStringLiteral("pUsuario"))}});
    return id > 0 ? int(id) : -399;
}

// Equal readings are refused as well as falling ones, so a stored settlement has a positive
// advance: 1500 after 1000 passes, 1000 after 1000 gives -207.
int altaLiquidacionCamiones(db::ProcContext &ctx) {
    if (ctx.currency(QStringLiteral("pLecturaFinal")) <= ctx.currency(QStringLiteral("pLecturaInicial"))) return -207;
    // Settlement numbers run per truck within a branch, so two trucks may each have a number 1.
    if (existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"liquidaciones de camiones\" WHERE idempresa = :e "
                              "AND idsucursal = :s AND idcamion = :c AND numliquidacion = :n"),
               {{"e", ctx.value(QStringLiteral("pIDEmpresa"))},
                {"s", ctx.value(QStringLiteral("pIDSucursal"))},
                {"c", ctx.value(QStringLiteral("pIDCamion"))},
                {"n", ctx.value(QStringLiteral("pNumLiquidacion"))}}))
        return -208;
    // pLitrosVendidos is left out although the procedure declares it: the column is worked out
    // from the two readings, and the caller's figure has no effect.
    Fila fila = filaDeParametros(ctx, {"pIDEmpresa", "pIDSucursal", "pTipoLiquidacion", "pIDCamion", "pIDVendedor",
                                       "pNumLiquidacion", "pLecturaInicial", "pLecturaFinal", "pFecha", "pUsuario",
                                       "pIDProducto", "pIDCuentaContable"});
    // The litres sold are the meter's advance.
    fila.emplace_back(QStringLiteral("litrosvendidos"),
                      qint64((ctx.currency(QStringLiteral("pLecturaFinal")) - ctx.currency(QStringLiteral("pLecturaInicial"))).raw()));
    const qint64 id = insertaFila(ctx, QStringLiteral("liquidaciones de camiones"), QStringLiteral("idliquidacion"), fila);
    if (id <= 0) return -209;
    // The final reading becomes the truck's starting one for the next settlement: after 1000 to
    // 1500 the truck holds 1500. It comes after the insert so that a failed settlement leaves the
    // truck's reading alone.
    ejecuta(ctx.conn, QStringLiteral("UPDATE camiones SET lecturainicial = :l WHERE idcamion = :c"),
            {{"l", ctx.value(QStringLiteral("pLecturaFinal"))}, {"c", ctx.value(QStringLiteral("pIDCamion"))}});
    return int(id);
}

// Adds a payment or remission line to an existing settlement. -209 answers both a missing
// settlement and a failed insert, and -208 a remission already used in any settlement, not just
// this one.
int altaLiquidacionCamionesReg(db::ProcContext &ctx) {
    if (!existe(ctx.conn,
                QStringLiteral("SELECT COUNT(*) AS n FROM \"liquidaciones de camiones\" WHERE idliquidacion = :i"),
                {{"i", ctx.value(QStringLiteral("pIDLiquidacion"))}}))
        return -209;
    // A remission already in a settlement.
    if (ctx.int64(QStringLiteral("pIDRemision")) > 0 &&
        existe(ctx.conn,
               QStringLiteral("SELECT COUNT(*) AS n FROM \"liquidaciones de camiones registro\" WHERE idremision = :r"),
               {{"r", ctx.value(QStringLiteral("pIDRemision"))}}))
        return -208;
    // Lines without a remission (an id of 0 or less) skip the repeat check above, so a settlement
    // may have several of them.
    const qint64 id = insertaFila(
        ctx, QStringLiteral("liquidaciones de camiones registro"), QStringLiteral("idliquidacionregistro"),
        filaDeParametros(ctx, {"pIDLiquidacion", "pFechaRegistro", "pEstadoRegistro", "pTipoRegistro", "pFormaPago",
                               "pCantidadPagada", "pIDRemision", "pUsuario"}));
    return id > 0 ? int(id) : -209;
}

// A freight or gas catalogue record that can be deleted: its table and id,
// the tables that belong to it (its history, its tariffs) and go with it,
// and the columns other than its id by which documents name it.  Any other
// table of the firm holding a row with its id, or a named column holding
// it, is a document that uses the record, and the deletion is refused.
struct CatalogoBorrable {
    // id also serves as the column name searched for in other tables, and it goes into the SQL
    // without quotes, unlike the table name, so it must be a plain lower-case name.
    const char *procedimiento, *tabla, *id;
    // Each of these tables must link to the record through a column named like id, because the
    // same DELETE condition is used for all. Their rows don't block the deletion.
    std::vector<const char *> propias;
    // Each pair is queried without asking whether it exists, so table and column must both be
    // real.
    std::vector<std::pair<const char *, const char *>> otrasColumnas;  // table, column
};

// Built once and kept for the life of the program: the registered procedures hold references to
// its entries, so the list must not be copied, changed or rebuilt. A driver once assigned to a
// truck can't be deleted, because "camiones choferes" has an idchofer column and is not listed as
// the driver's own; its choferes registro rows are.
const std::vector<CatalogoBorrable> &catalogosBorrables() {
    static const std::vector<CatalogoBorrable> c = {
        {"stpEliminarChofer;1", "choferes", "idchofer", {"choferes registro"}, {}},
        {"stpEliminarCamion;1", "camiones", "idcamion", {"camiones registro"}, {}},
        {"stpEliminarPermisionario;1", "permisionarios", "idpermisionario", {}, {}},
        {"stpEliminarCiudad;1", "ciudades", "idciudad", {"tarifas clase ciudad"},
         {{"facturas transportes", "idorigen"},
          {"facturas transportes", "iddestino"},
          {"transportes", "idorigen"},
          {"transportes", "iddestino"},
          {"informe carga", "idorigen"},
          {"informe carga", "iddestino"}}},
        {"stpEliminarFraccionClase;1", "fracciones clase", "idfraccion", {}, {}},
        {"stpEliminarTipoRecEntrega;1", "tipos recoleccion entrega", "idrecoleccion", {"tarifas recoleccion entrega"}, {}},
    };
    return c;
}

// The firm's tables that have a column of that name.
QStringList tablasConColumna(db::Connection &c, const QString &columna) {
    // SQLite has no information_schema, so its tables come from sqlite_master, with the columns of
    // each one joined in. Both forms leave out views, which would only repeat rows of real tables,
    // and both compare the column name as text, so it must be written as the database stores it.
    db::Query q(c, c.engine() == db::Engine::SQLite
                       ? QStringLiteral("SELECT m.name AS t FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                                        "WHERE m.type = 'table' AND p.name = :c ORDER BY m.name")
                       : QStringLiteral("SELECT c.table_name AS t FROM information_schema.columns c JOIN "
                                        "information_schema.tables t ON t.table_schema = c.table_schema AND "
                                        "t.table_name = c.table_name WHERE c.table_schema = current_schema() AND "
                                        "t.table_type = 'BASE TABLE' AND c.column_name = :c ORDER BY c.table_name"));
    q.bind(QStringLiteral("c"), columna);
    QStringList r;
    // Reads the whole list before returning, so that the caller can run a query for each table
    // without this one still being open.
    for (q.open(); !q.eof(); q.next()) r << q.field(QStringLiteral("t")).asString();
    return r;
}

// Quotes are needed because many table names contain blanks, such as "camiones registro".
QString citaTabla(const QString &t) {
    return u'"' + t + u'"';
}

// -1 not there (or another company's); -2 a document uses it; 1 deleted.
int eliminaCatalogo(db::ProcContext &ctx, const CatalogoBorrable &k) {
    // The order is fixed: the record must exist, then no other table may use it, and just then are
    // rows deleted. A refusal with -1 or -2 therefore leaves the data untouched.
    const QString tabla = QString::fromLatin1(k.tabla), id = QString::fromLatin1(k.id);
    // This local name hides the helper function valor in the rest of the method.
    const QVariant valor = ctx.value(QStringLiteral("pID"));
    // Not every catalogue belongs to a company: altaFraccionClase writes no idempresa. Asking the
    // database keeps the condition out of the statement for a table without that column, where it
    // would fail.
    const bool porEmpresa = tablasConColumna(ctx.conn, QStringLiteral("idempresa")).contains(tabla);
    // For a driver this becomes SELECT COUNT(*) AS n FROM "choferes" WHERE idchofer = :i AND
    // idempresa = :e; without the company column the text ends after :i.
    if (!existe(ctx.conn,
                QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = :i%3")
                    .arg(citaTabla(tabla), id, porEmpresa ? QStringLiteral(" AND idempresa = :e") : QString()),
                {{"i", valor}, {"e", ctx.value(QStringLiteral("pIDEmpresa"))}}))
        return -1;
    // The record's own table goes first. That keeps it out of the usage search below and makes it
    // the last one reached by the backward deletion.
    QStringList propias{tabla};
    for (const char *p : k.propias) propias << QString::fromLatin1(p);
    const auto usa = [&](const QString &t, const QString &col) {
        return existe(ctx.conn, QStringLiteral("SELECT COUNT(*) AS n FROM %1 WHERE %2 = :i").arg(citaTabla(t), col),
                      {{"i", valor}});
    };
    // The tables are found at call time, so a new table with this column blocks deletions without
    // a change here. Catalogue rows count too: a driver whose idcamion names the truck is enough
    // to answer -2 for that truck.
    for (const QString &t : tablasConColumna(ctx.conn, id))
        if (!propias.contains(t) && usa(t, id)) return -2;
    // These columns have names of their own, such as idorigen for a city, so the search by column
    // name can't find them.
    for (const auto &[t, col] : k.otrasColumnas)
        if (usa(QString::fromLatin1(t), QString::fromLatin1(col))) return -2;
    // The deletions share one attempt, so a refusal of any of them ends the loop and answers -3.
    const bool ok = ctx.attempt([&] {
        // Goes from last to first so that dependent rows leave before the record they point to:
        // for a city, "tarifas clase ciudad" and then "ciudades". The index must be signed, or i
        // >= 0 would hold forever.
        for (qsizetype i = propias.size() - 1; i >= 0; --i) {
            db::Query d(ctx.conn, QStringLiteral("DELETE FROM %1 WHERE %2 = :i").arg(citaTabla(propias[i]), id));
            d.bind(QStringLiteral("i"), valor);
            d.exec();
        }
    });
    return ok ? 1 : -3;
}

}  // namespace

// Ties each procedure name to its parameters and its function. The functions read parameters by
// name, so a name changed here must change in the function as well, and in the lists that
// filaDeParametros turns into columns.
void registraMaestrosFletes() {
    auto &r = db::ProcedureRegistry::instance();
    // The six deletions share one function and differ just in their entry. k refers to the element
    // in the static list, not to a loop copy, so the captured reference stays valid after the loop
    // ends.
    for (const CatalogoBorrable &k : catalogosBorrables())
        r.add(QString::fromLatin1(k.procedimiento), {{"pID", K::Integer}, {"pIDEmpresa", K::Integer}},
              [&k](db::ProcContext &ctx) { return eliminaCatalogo(ctx, k); });
    r.add(QStringLiteral("stpAltaCamiones;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pTipoCamion", K::Text}, {"pNumCamion", K::Integer},
           {"pClave", K::Text}, {"pDescripcion", K::Text}, {"pMarca", K::Text}, {"pModelo", K::Text},
           {"pMotor", K::Text}, {"pRFV", K::Text}, {"pPlacas", K::Text}, {"pCapacidadMax", K::Currency},
           {"pLimiteCarga", K::Currency}, {"pFechaRegistro", K::DateTime}},
          altaCamiones);
    // Company, branch, type and number are not declared because modCamiones doesn't change them.
    r.add(QStringLiteral("stpModCamiones;1"),
          {{"pIDCamion", K::Integer}, {"pClave", K::Text}, {"pDescripcion", K::Text}, {"pMarca", K::Text},
           {"pModelo", K::Text}, {"pMotor", K::Text}, {"pRFV", K::Text}, {"pPlacas", K::Text},
           {"pCapacidadMax", K::Currency}, {"pLimiteCarga", K::Currency}},
          modCamiones);
    // No permit holder is declared here: altaCamionChofer takes it from the truck's current
    // assignment.
    r.add(QStringLiteral("stpAltaCamionChofer;1"),
          {{"pIDCamion", K::Integer}, {"pIDChofer", K::Integer}, {"pFecha", K::DateTime}, {"pUsuario", K::Text}},
          altaCamionChofer);
    r.add(QStringLiteral("stpAltaCamionPermisionarioChofer;1"),
          {{"pIDCamion", K::Integer}, {"pIDPermisionario", K::Integer}, {"pIDChofer", K::Integer},
           {"pFecha", K::DateTime}, {"pUsuario", K::Text}},
          altaCamionPermisionarioChofer);
    // The parameters common to both driver procedures. It covers camposChofer plus pFechaRegistro,
    // which altaChoferes reads for the history row and modChoferes doesn't use.
    const std::vector<db::ProcParam> persona = {
        {"pPaterno", K::Text},   {"pMaterno", K::Text},   {"pNombre", K::Text},      {"pNomChofer", K::Text},
        {"pTipoChofer", K::Text}, {"pTipoPersona", K::Text}, {"pRFC", K::Text},      {"pDomicilio", K::Text},
        {"pNumExterior", K::Text}, {"pNumInterior", K::Text}, {"pColonia", K::Text}, {"pCodigoPostal", K::Integer},
        {"pLocalidad", K::Text}, {"pEstado", K::Text},    {"pPais", K::Text},        {"pTelefono1", K::Text},
        {"pTelefono2", K::Text}, {"pTelefono3", K::Text}, {"pEmail", K::Text},       {"pFechaRegistro", K::DateTime},
        {"pUsuario", K::Text}};
    std::vector<db::ProcParam> alta{{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pNumChofer", K::Integer}};
    alta.insert(alta.end(), persona.begin(), persona.end());
    r.add(QStringLiteral("stpAltaChoferes;1"), alta, altaChoferes);
    // pIDCamion is declared for the change but not for the new driver; sent as null, it leaves the
    // driver's truck alone.
    std::vector<db::ProcParam> mod{{"pIDChofer", K::Integer}, {"pIDCamion", K::Integer}, {"pNumChofer", K::Integer}};
    mod.insert(mod.end(), persona.begin(), persona.end());
    r.add(QStringLiteral("stpModChoferes;1"), mod, modChoferes);
    r.add(QStringLiteral("stpAltaPermisionarios;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pNumPermisionario", K::Integer},
           {"pCvePermisionario", K::Text}, {"pTipoPersona", K::Text}, {"pRFC", K::Text}, {"pPaterno", K::Text},
           {"pMaterno", K::Text}, {"pNombre", K::Text}, {"pNomPermisionario", K::Text}, {"pPorcComision", K::Currency},
           {"pFecha", K::DateTime}, {"pUsuario", K::Text}},
          altaPermisionarios);
    r.add(QStringLiteral("stpAltaCiudades;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pIDEstado", K::Integer}, {"pNumCiudad", K::Integer},
           {"pCveCiudad", K::Text}, {"pNomCiudad", K::Text}, {"pGrupo", K::Text}, {"pKms", K::Currency},
           {"pFecha", K::DateTime}, {"pUsuario", K::Text}},
          altaCiudades);
    // All the changeable fields are declared, but a call writes just the one that pCambio names,
    // plus the user.
    r.add(QStringLiteral("stpModCiudades;1"),
          {{"pIDCiudad", K::Integer}, {"pIDEstado", K::Integer}, {"pNumCiudad", K::Integer}, {"pCveCiudad", K::Text},
           {"pNomCiudad", K::Text}, {"pGrupo", K::Text}, {"pKms", K::Currency}, {"pCambio", K::Text},
           {"pUsuario", K::Text}},
          modCiudades);
    r.add(QStringLiteral("stpAltaFraccionClase;1"),
          {{"pNumFraccion", K::Integer}, {"pNumClase", K::Integer}, {"pCveFraccion", K::Text},
           {"pDescFraccion", K::Text}, {"pUsuario", K::Text}},
          altaFraccionClase);
    r.add(QStringLiteral("stpModFracciones;1"),
          {{"pIDFraccion", K::Integer}, {"pNumFraccion", K::Integer}, {"pNumClase", K::Integer},
           {"pCveFraccion", K::Text}, {"pDescFraccion", K::Text}, {"pUsuario", K::Text}},
          modFracciones);
    // pRecoleecion is the spelling altaTiposRecEntrega reads; a different one here would leave
    // that function without its value.
    r.add(QStringLiteral("stpAltaTiposRecEntrega;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pTipoRecoleccion", K::Text},
           {"pNumRecoleccion", K::Integer}, {"pRecoleecion", K::Text}, {"pFecha", K::DateTime}, {"pUsuario", K::Text}},
          altaTiposRecEntrega);
    r.add(QStringLiteral("stpModTipoRecEntrega;1"),
          {{"pIDRecoleccion", K::Integer}, {"pNumRecEntrega", K::Integer}, {"pNomRecEntrega", K::Text},
           {"pUsuario", K::Text}},
          modTipoRecEntrega);
    r.add(QStringLiteral("stpAltaTarifaRecEntrega;1"),
          {{"pIDRecoleccion", K::Integer}, {"pLimiteInferior", K::Currency}, {"pTarifa", K::Currency},
           {"pFecha", K::DateTime}, {"pUsuario", K::Text}},
          altaTarifaRecEntrega);
    r.add(QStringLiteral("stpAltaTarifaClaseCiudad;1"),
          {{"pIDCiudad", K::Integer}, {"pNumClase", K::Integer}, {"pTarifa", K::Currency}, {"pFecha", K::DateTime},
           {"pUsuario", K::Text}},
          altaTarifaClaseCiudad);
    // Company, branch and number together decide whether the call makes a new report, rewrites one
    // or is refused.
    r.add(QStringLiteral("stpAltaInformeCarga;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pIDPermisionario", K::Integer},
           {"pIDCamion", K::Integer}, {"pIDChofer", K::Integer}, {"pNumInforme", K::Integer}, {"pIDOrigen", K::Integer},
           {"pIDDestino", K::Integer}, {"pUsuario", K::Text}, {"pFecha", K::DateTime}},
          altaInformeCarga);
    r.add(QStringLiteral("stpAltaInformeCargaDetalle;1"),
          {{"pIDInforme", K::Integer}, {"pIDFactura", K::Integer}, {"pUsuario", K::Text}}, altaInformeCargaDetalle);
    // pLitrosVendidos is part of the call, but the stored litres come from the two readings.
    r.add(QStringLiteral("stpAltaLiquidacionCamiones;1"),
          {{"pIDEmpresa", K::Integer}, {"pIDSucursal", K::Integer}, {"pTipoLiquidacion", K::Text},
           {"pIDCamion", K::Integer}, {"pIDVendedor", K::Integer}, {"pNumLiquidacion", K::Integer},
           {"pLecturaInicial", K::Currency}, {"pLecturaFinal", K::Currency}, {"pLitrosVendidos", K::Integer},
           {"pFecha", K::DateTime}, {"pUsuario", K::Text}, {"pIDProducto", K::Integer},
           {"pIDCuentaContable", K::Integer}},
          altaLiquidacionCamiones);
    r.add(QStringLiteral("stpAltaLiquidacionCamionesReg;1"),
          {{"pIDLiquidacion", K::Integer}, {"pFechaRegistro", K::DateTime}, {"pEstadoRegistro", K::Text},
           {"pTipoRegistro", K::Text}, {"pFormaPago", K::Text}, {"pCantidadPagada", K::Currency},
           {"pIDRemision", K::Integer}, {"pUsuario", K::Text}},
          altaLiquidacionCamionesReg);
}

}  // namespace qv::procedures
