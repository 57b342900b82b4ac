// Companies and their set-up: the company record, its seal-certificate
// settings, folio and stamping settings per document kind, branches, the
// series and branches allowed per user, the company's units of measure and
// the copy of the base chart of accounts into a new company.
#include "database/procedures/ContabilidadComun.h"
#include "platform/os/StoredPassword.h"

#include <QHash>
#include <vector>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::valor;

// The company record: its procedure parameters are named like the columns.
// `soloAlta`: sent only when a company is created.
struct CampoEmpresa {
    // Used in two spellings: as written here it names the procedure parameter read through
    // ctx.value, and lowercased it becomes both the column and the SQL placeholder, so
    // nomreportepolCH is stored in column nomreportepolch.
    const char *nombre;
    // Matters for the declared parameter list; the handlers bind whatever ctx.value returns
    // without looking at this kind again.
    K tipo;
    // When true, parametrosEmpresa(false) leaves the parameter out and modEmpresas leaves the
    // column out of its UPDATE, so the stored value survives an ordinary change.
    bool soloAlta = false;
};

// This one table drives the declared parameters, the INSERT and the UPDATE of the company row. An
// entry added here enters the SQL text at once, so a column with the lowercased name must already
// exist in empresas. The names are pasted into the statement unquoted, which works because they
// are plain constants of this source.
const CampoEmpresa camposEmpresa[] = {
    {"numempresa", K::Integer},
    {"claveempresa", K::Text},
    {"razonsocial", K::Text},
    {"rfcempresa", K::Text},
    {"curpempresa", K::Text},
    {"oficinafederalhacienda", K::Text},
    {"regestatal", K::Text},
    {"municipio", K::Text},
    {"expinfonavit", K::Text},
    {"regpatronalimss", K::Text},
    {"representantelegal", K::Text},
    {"rfcrepresentante", K::Text},
    {"calle", K::Text},
    {"numexterior", K::Text},
    {"numinterior", K::Text},
    {"entrecalle1", K::Text},
    {"entrecalle2", K::Text},
    {"colonia", K::Text},
    {"codigopostal", K::Integer},
    {"localidad", K::Text},
    {"estado", K::Text},
    {"pais", K::Text},
    {"telefono1", K::Text},
    {"telefono2", K::Text},
    {"telefono3", K::Text},
    {"email", K::Text},
    {"tipopersona", K::Text},
    {"zonaeconomica", K::Text},
    {"idgiro", K::Int64},
    {"idsubgiro", K::Int64},
    {"idregimen", K::Int64},
    {"descripciongiro", K::Text},
    {"seudonimo", K::Text},
    {"fechainicio", K::DateTime},
    {"tieneretenciones", K::Boolean},
    {"porcentajeiva", K::Currency},
    {"porcentajeretiva", K::Currency},
    {"porcentajeretisr", K::Currency},
    {"bdnomina", K::Text, true},
    {"idempresanomina", K::Int64, true},
    {"tienesucursales", K::Boolean, true},
    {"nomreportefac", K::Text},
    {"nomreporterem", K::Text},
    {"nomreporterec", K::Text},
    {"nomreportepolCH", K::Text, true},
    {"nomreppolchgde", K::Text, true},
    {"delegacion", K::Text},
    {"referenciadir", K::Text},
    {"numaprobacion", K::Int64},
    {"ejercicioaprobacion", K::Int64},
    {"folioinicial", K::Int64},
    {"foliofinal", K::Int64},
    {"nomarchivologo", K::Text},
    {"nomrepfacelec", K::Text},
    {"nomarchivocsd", K::Text},
    {"serie", K::Text},
    {"servidorcorreo", K::Text},
    {"puertocorreo", K::Text},
    {"correossl", K::Boolean},
    {"usuariocorreo", K::Text},
    {"passcorreo", K::Text},
    {"diaspago", K::Currency},
    {"porcinteres", K::Currency},
    {"tiporecibo", K::Text},
    {"recibocon", K::Boolean},
    {"orientacionctes", K::Text},
    {"cantidadtolerancia", K::Currency},
    {"preguntarsaldarfac", K::Boolean},
    {"gravaieps", K::Boolean},
    {"numproveedor", K::Text},
    {"clavecsd", K::Text, true},
    {"usuario", K::Text},
};

// Builds the parameter list for both company procedures from the same table, so the declaration
// and the SQL cannot drift apart. The `alta` flag must match the handler it is registered with:
// modEmpresas reads pIDEmpresa, which is declared just for a change.
std::vector<db::ProcParam> parametrosEmpresa(bool alta) {
    std::vector<db::ProcParam> r;
    if (!alta) r.emplace_back("pIDEmpresa", K::Int64);
    // For a change the six registration-only entries are skipped, using the same test as
    // modEmpresas, so the handler does not ask for a parameter that was not declared.
    for (const CampoEmpresa &c : camposEmpresa)
        if (alta || !c.soloAlta) r.emplace_back(c.nombre, c.tipo);
    // A registration yields the whole table in its order; a change yields pIDEmpresa followed by
    // the entries that may be edited.
    return r;
}

// Reads one integer from the first result of a query, with 0 passed as the fallback. Besides
// counts it also serves to fetch an id, as altaUsuariosConfig does, where 0 then means that no row
// was found.
qint64 cuenta(db::ProcContext &ctx, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> p) {
    return valor(ctx.conn, sql, p, 0).toLongLong();
}

// -600 a company with that legal name, -604 one with that number (other than
// `propia`); 0 when neither.
int duplicadaEmpresa(db::ProcContext &ctx, qint64 propia) {
    // The name is tested before the number, so when both are taken the answer is -600. For a new
    // company `propia` is 0, which excludes no stored company, since altaEmpresas treats an id of
    // 0 or less as a failed insert.
    if (cuenta(ctx, QStringLiteral("SELECT COUNT(*) FROM empresas WHERE razonsocial = :r AND idempresa <> :i"),
               {{"r", ctx.text(QStringLiteral("razonsocial"))}, {"i", propia}}) > 0)
        return -600;
    // SQL equality with NULL is not true, so a number bound as NULL matches no row and is not
    // reported as taken.
    if (cuenta(ctx, QStringLiteral("SELECT COUNT(*) FROM empresas WHERE numempresa = :n AND idempresa <> :i"),
               {{"n", ctx.value(QStringLiteral("numempresa"))}, {"i", propia}}) > 0)
        return -604;
    // Callers test this result for non-zero and pass it on unchanged as the procedure's own
    // answer, so 0 must stay reserved for no clash.
    return 0;
}

// A new company with its registration row.
int altaEmpresas(db::ProcContext &ctx) {
    // Runs before any write, so a refused registration leaves neither a company row nor a
    // registration row behind.
    if (const int d = duplicadaEmpresa(ctx, 0)) return d;
    QStringList cols, marcas;
    // Column names and placeholders are gathered in one pass so that both lists have the same
    // order and length; entry serie, for example, adds serie to one and :serie to the other.
    for (const CampoEmpresa &c : camposEmpresa) {
        cols << QString::fromLatin1(c.nombre).toLower();
        marcas << u':' + QString::fromLatin1(c.nombre).toLower();
    }
    qint64 id = 0;
    // The insert runs inside ctx.attempt so that a refusal by the database comes back as false and
    // can be turned into the code -601.
    const bool ok = ctx.attempt([&] {
        db::Query q(ctx.conn, QStringLiteral("INSERT INTO empresas (%1) VALUES (%2) RETURNING idempresa")
                                  .arg(cols.join(u','), marcas.join(u',')));
        // The placeholder takes the lowercased name used in the statement, while the value is
        // fetched under the table's own spelling. Registration-only entries are bound too, because
        // the INSERT names every entry of the table.
        for (const CampoEmpresa &c : camposEmpresa)
            q.bind(QString::fromLatin1(c.nombre).toLower(), ctx.value(QString::fromLatin1(c.nombre)));
        // open is used rather than exec because RETURNING hands the new key back as a result row.
        q.open();
        id = q.eof() ? 0 : q.field(QStringLiteral("idempresa")).asInt64();
    });
    // Both tests are needed: the statement may be refused, or it may run and return no row, which
    // leaves id at 0.
    if (!ok || id <= 0) return -601;
    // The registration row carries the company's id, so it can be written only after the company
    // insert has returned one.
    qint64 registro = 0;
    if (!ctx.attempt([&] {
            db::Query q(ctx.conn, QStringLiteral("INSERT INTO \"empresas registro\" (idempresa, fecharegistro, "
                                                 "estadoregistro, tiporegistro, usuario) VALUES (:e, :f, 'Activo', "
                                                 "'Alta', :u) RETURNING idempresaregistro"));
            // The time comes from the clock of the machine running this program, not from the
            // database server.
            q.bind(QStringLiteral("e"), id)
                .bind(QStringLiteral("f"), QDateTime::currentDateTime())
                .bind(QStringLiteral("u"), ctx.value(QStringLiteral("usuario")));
            q.open();
            registro = q.eof() ? 0 : q.field(QStringLiteral("idempresaregistro")).asInt64();
        }) ||
        registro <= 0)
        return -602;
    // The two rows point at each other, and neither key is known before its insert, so the
    // company's link is filled in last. With company 12 and registration 40, row 12 receives
    // idempresaregistro 40. Anything but one changed row answers -603.
    if (ejecuta(ctx.conn, QStringLiteral("UPDATE empresas SET idempresaregistro = :r WHERE idempresa = :e"),
                {{"r", registro}, {"e", id}}) != 1)
        return -603;
    // The answer is the company's id, not the registration's. Positive means success, and the
    // negative codes tell the stage that failed: -601 company, -602 registration row, -603 link
    // between them.
    return int(id);
}

// @choice A change refused for a taken name or number answers -600 or -604,
// like a registration; a company that does not exist answers -1.
int modEmpresas(db::ProcContext &ctx) {
    const qint64 id = ctx.int64(QStringLiteral("pIDEmpresa"));
    // Existence is tested before duplicates, so an unknown id answers -1 even if the name or
    // number sent belongs to another company.
    if (cuenta(ctx, QStringLiteral("SELECT COUNT(*) FROM empresas WHERE idempresa = :i"), {{"i", id}}) == 0) return -1;
    // Passing the company's own id keeps its stored row out of the search; otherwise saving a
    // company without altering its name would be refused with -600.
    if (const int d = duplicadaEmpresa(ctx, id)) return d;
    QStringList asignaciones;
    // Produces pairs such as "calle = :calle". The filter here and the one in the binding loop
    // below must stay the same, or the statement would hold a placeholder without a value or
    // receive a value without a placeholder.
    for (const CampoEmpresa &c : camposEmpresa)
        if (!c.soloAlta) {
            const QString col = QString::fromLatin1(c.nombre).toLower();
            asignaciones << col + QStringLiteral(" = :") + col;
        }
    db::Query q(ctx.conn, QStringLiteral("UPDATE empresas SET %1 WHERE idempresa = :pidempresa")
                              .arg(asignaciones.join(QStringLiteral(", "))));
    for (const CampoEmpresa &c : camposEmpresa)
        if (!c.soloAlta) q.bind(QString::fromLatin1(c.nombre).toLower(), ctx.value(QString::fromLatin1(c.nombre)));
    // The key has its own placeholder name, which no entry of the table uses, so it cannot collide
    // with a column being assigned.
    q.bind(QStringLiteral("pidempresa"), id);
    // One changed row is the proof of success; the id then goes back to the caller, as it does
    // after a registration.
    return q.exec() == 1 ? int(id) : -1;
}

// clavecsd is a registration-only entry, so modEmpresas leaves it alone and this procedure is
// where it is changed later. It skips the duplicate search because neither the legal name nor the
// number is touched.
int modEmpresaCSD(db::ProcContext &ctx) {
    const int n = ejecuta(ctx.conn,
                          QStringLiteral("UPDATE empresas SET nomarchivocsd = :a, clavecsd = :c, usuario = :u "
                                         "WHERE idempresa = :e"),
                          {{"a", ctx.value(QStringLiteral("nomarchivocsd"))},
                           {"c", ctx.value(QStringLiteral("clavecsd"))},
                           {"u", ctx.value(QStringLiteral("usuario"))},
                           {"e", ctx.value(QStringLiteral("pIDEmpresa"))}});
    // The WHERE clause names a single company, so a count other than 1 means that the id matched
    // nothing, and the answer is -1.
    return n == 1 ? ctx.integer(QStringLiteral("pIDEmpresa")) : -1;
}

// --- Folio and stamping settings -------------------------------------------

// The parameters of a folio row after the company (named like their columns
// with a leading "p"; the registration writes them in lower case, the change
// in mixed case, which the registry does not tell apart).
const std::pair<const char *, K> camposFolio[] = {
    {"ptipocomprobante", K::Text}, {"pnomcomprobante", K::Text},
    {"pnumaprobacion", K::Int64},  {"pejercicioaprobacion", K::Int64},
    {"pfolioinicial", K::Int64},   {"pfoliofinal", K::Int64},
    {"pserie", K::Text},           {"pfecha", K::DateTime},
    {"pactivo", K::Boolean},       {"pusuario", K::Text},
    {"pnomarchivorave", K::Text},  {"pnomarchivocbb", K::Text},
    {"pfechainicio", K::DateTime}, {"pfechafinal", K::DateTime},
    {"paddenda", K::Text},         {"pversion", K::Text},
    {"pusuariofel", K::Text},      {"ppassfel", K::Text},
    {"pnomcedula", K::Text},       {"pidpac", K::Int64},
};

// pIDEmpresa is declared for both procedures because guardaFolio writes the owning company in
// either case; the folio's own id is added just for a change, where it selects the row.
std::vector<db::ProcParam> parametrosFolio(bool alta) {
    std::vector<db::ProcParam> r;
    if (!alta) r.emplace_back("pIDEmpresaFolio", K::Int64);
    r.emplace_back("pIDEmpresa", K::Int64);
    // The names are declared with their leading "p"; guardaFolio drops that letter when it needs
    // the column.
    for (const auto &[n, k] : camposFolio) r.emplace_back(n, k);
    return r;
}

// The columns of the stamping provider copied into the folio row.
const char *const columnasPac[] = {"nompac",     "numpac",      "numautpac",       "userid",  "userpass",
                                   "aplicacion", "urltimbrado", "urltimbradoresp", "esprueba"};

// Writes a folio row: a new one (id 0) or the one given.  -378 refuses a range
// whose first folio is above its last.
int guardaFolio(db::ProcContext &ctx, qint64 id) {
    // Tested before the provider is read or anything is written. A range 100 to 99 is refused,
    // while 5 to 5 is accepted as a range of a single folio.
    if (ctx.int64(QStringLiteral("pfolioinicial")) > ctx.int64(QStringLiteral("pfoliofinal"))) return -378;
    // The provider's registry entry travels with the row (a firm view cannot
    // read the central registry on every engine); no provider: blanks.
    QHash<QString, QVariant> pac;
    {
        // The copy is taken at each save, for new and changed rows alike. Later edits to the
        // provider's registry entry therefore reach a folio row when that folio is saved again.
        // The enclosing block ends this query before the write; what remains is the hash.
        db::Query p(ctx.conn, QStringLiteral("SELECT nompac, numpac, numautpac, userid, userpass, aplicacion, "
                                             "urltimbrado, urltimbradoresp, esprueba FROM conta_general.pacs "
                                             "WHERE idpac = :i"));
        p.bind(QStringLiteral("i"), ctx.value(QStringLiteral("pidpac")));
        p.open();
        // The hash is keyed by column name, and the binding further down looks the values up under
        // the same names from the same array, so a column added to columnasPac must also be added
        // to the SELECT above.
        for (const char *c : columnasPac) {
            const QString col = QString::fromLatin1(c);
            // These two columns fall back to the number 0 when there is no provider row; the
            // others fall back to blank text. A new numeric provider column has to be named here
            // too.
            const bool numero = col == QLatin1String("numpac") || col == QLatin1String("esprueba");
            pac[col] = p.eof() ? (numero ? QVariant(0) : QVariant(QString(QLatin1String("")))) : p.field(col).value();
        }
    }
    // The provider's password travels enciphered: the registry keeps it so,
    // and a registry row still in clear is enciphered on its way here.
    pac[QStringLiteral("userpass")] = os::StoredPassword::forStorage(pac.value(QStringLiteral("userpass")).toString());
    // Prepared outside the binding lambda, so the same enciphered value serves the insert and the
    // update.
    const QString passFel = os::StoredPassword::forStorage(ctx.text(QStringLiteral("ppassfel")));
    QStringList cols;
    cols << QStringLiteral("idempresa");
    // n + 1 steps over the leading "p" of the parameter name, so "pserie" gives column serie and
    // "pidpac" gives idpac. A name entered in camposFolio without that prefix would lose its first
    // real letter.
    for (const auto &[n, k] : camposFolio) cols << QString::fromLatin1(n + 1);
    for (const char *c : columnasPac) cols << QString::fromLatin1(c);
    // Shared by the INSERT and the UPDATE, whose placeholders both come from cols. It has to bind
    // the company, the folio fields and the provider columns, the same three groups that make up
    // cols.
    auto enlaza = [&](db::Query &q) {
        q.bind(QStringLiteral("idempresa"), ctx.value(QStringLiteral("pIDEmpresa")));
        for (const auto &[n, k] : camposFolio) q.bind(QString::fromLatin1(n + 1), ctx.value(QString::fromLatin1(n)));
        // passfel is also an entry of camposFolio, so the loop above has just bound it as it
        // arrived. This bind must stay after the loop, so that the enciphered text is the last
        // value given for that placeholder.
        q.bind(QStringLiteral("passfel"), passFel);
        for (const char *c : columnasPac) q.bind(QString::fromLatin1(c), pac.value(QString::fromLatin1(c)));
    };
    // An id of 0 is the sign for a new row. That is why modEmpresasFolios must stop an id of 0
    // before it gets here.
    if (id == 0) {
        QStringList marcas;
        for (const QString &c : cols) marcas << u':' + c;
        qint64 nuevo = 0;
        const bool ok = ctx.attempt([&] {
            db::Query q(ctx.conn,
                        QStringLiteral("INSERT INTO \"empresas folios\" (%1) VALUES (%2) RETURNING idempresafolio")
                            .arg(cols.join(u','), marcas.join(u',')));
            enlaza(q);
            q.open();
            nuevo = q.eof() ? 0 : q.field(QStringLiteral("idempresafolio")).asInt64();
        });
        // A refused insert and one that returns no key both answer -377.
        return ok && nuevo > 0 ? int(nuevo) : -377;
    }
    QStringList asignaciones;
    // idempresa is part of cols, so a change also writes the company sent by the caller, along
    // with a fresh copy of the provider's data.
    for (const QString &c : cols) asignaciones << c + QStringLiteral(" = :") + c;
    db::Query q(ctx.conn, QStringLiteral("UPDATE \"empresas folios\" SET %1 WHERE idempresafolio = :idfolio")
                              .arg(asignaciones.join(QStringLiteral(", "))));
    enlaza(q);
    // idfolio is bound apart from enlaza because the INSERT has no such placeholder.
    q.bind(QStringLiteral("idfolio"), id);
    // -379 means that no folio row has this id, the same answer modEmpresasFolios gives for an id
    // that is not positive.
    return q.exec() == 1 ? int(id) : -379;
}

int altaEmpresasFolios(db::ProcContext &ctx) {
    return guardaFolio(ctx, 0);
}

// The guard keeps a change from turning into a registration: without it, a missing id read as 0
// would make guardaFolio insert a new row.
int modEmpresasFolios(db::ProcContext &ctx) {
    const qint64 id = ctx.int64(QStringLiteral("pIDEmpresaFolio"));
    return id > 0 ? guardaFolio(ctx, id) : -379;
}

// --- Branches ------------------------------------------------------------

const std::pair<const char *, K> camposSucursal[] = {
    {"numsucursal", K::Integer}, {"clavesucursal", K::Text},   {"razonsocial", K::Text}, {"calle", K::Text},
    {"numexterior", K::Text},    {"numinterior", K::Text},     {"entrecalle1", K::Text}, {"entrecalle2", K::Text},
    {"colonia", K::Text},        {"codigopostal", K::Integer}, {"localidad", K::Text},   {"estado", K::Text},
    {"pais", K::Text},           {"telefono1", K::Text},       {"telefono2", K::Text},   {"telefono3", K::Text},
    {"email", K::Text},
};

// -170 a branch of the company with that number, -171 one with that name
// (other than `propia`); 0 when neither.
int duplicadaSucursal(db::ProcContext &ctx, const QVariant &empresa, qint64 propia) {
    // Uniqueness is per company, so two companies may each have a branch number 1. The number is
    // tested first, hence a branch that repeats both number and name answers -170.
    if (cuenta(ctx,
               QStringLiteral("SELECT COUNT(*) FROM sucursales WHERE idempresa = :e AND numsucursal = :n "
                              "AND idsucursal <> :i"),
               {{"e", empresa}, {"n", ctx.value(QStringLiteral("numsucursal"))}, {"i", propia}}) > 0)
        return -170;
    // razonsocial is the branch's own name here, compared as sent, with no trimming or change of
    // case.
    if (cuenta(ctx,
               QStringLiteral("SELECT COUNT(*) FROM sucursales WHERE idempresa = :e AND razonsocial = :r "
                              "AND idsucursal <> :i"),
               {{"e", empresa}, {"r", ctx.value(QStringLiteral("razonsocial"))}, {"i", propia}}) > 0)
        return -171;
    return 0;
}

// Checks for a clash, then inserts the fields of camposSucursal plus the columns set at
// registration alone: the owning company, the report names and the two dates. No usable key from
// the insert answers -172.
int altaSucursales(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("idempresa"));
    if (const int d = duplicadaSucursal(ctx, empresa, 0)) return d;
    QStringList cols{QStringLiteral("idempresa")};
    for (const auto &[n, k] : camposSucursal) cols << QString::fromLatin1(n);
    // These columns are absent from modSucursales, apart from usuario, so the report names and
    // dates given at registration are kept when the branch is edited.
    cols << QStringLiteral("nomreportefac") << QStringLiteral("nomreporterem") << QStringLiteral("nomreporterec")
         << QStringLiteral("fecharegistro") << QStringLiteral("fechainicio") << QStringLiteral("usuario");
    QStringList marcas;
    for (const QString &c : cols) marcas << u':' + c;
    qint64 id = 0;
    const bool ok = ctx.attempt([&] {
        db::Query q(ctx.conn, QStringLiteral("INSERT INTO sucursales (%1) VALUES (%2) RETURNING idsucursal")
                                  .arg(cols.join(u','), marcas.join(u',')));
        // No parameter named fechainicio is declared, so that column takes the value of
        // fecharegistro and a new branch starts on its registration date. Every other column is
        // read from the parameter of the same name.
        for (const QString &c : cols)
            q.bind(c, ctx.value(c == QLatin1String("fechainicio") ? QStringLiteral("fecharegistro") : c));
        q.open();
        id = q.eof() ? 0 : q.field(QStringLiteral("idsucursal")).asInt64();
    });
    return ok && id > 0 ? int(id) : -172;
}

// @choice A branch that does not exist answers -1.
int modSucursales(db::ProcContext &ctx) {
    const qint64 id = ctx.int64(QStringLiteral("pIDSucursal"));
    // The change procedure does not receive the company, so it is taken from the stored row; the
    // duplicate search needs it. No fallback is given to valor, which lets the next line recognise
    // a branch that does not exist.
    const QVariant empresa =
        valor(ctx.conn, QStringLiteral("SELECT idempresa FROM sucursales WHERE idsucursal = :i"), {{"i", id}});
    if (!empresa.isValid() || empresa.isNull()) return -1;
    // The branch's own id is excluded, so keeping its number and name unchanged is not a clash.
    if (const int d = duplicadaSucursal(ctx, empresa, id)) return d;
    QStringList asignaciones;
    for (const auto &[n, k] : camposSucursal)
        asignaciones << QString::fromLatin1(n) + QStringLiteral(" = :") + QString::fromLatin1(n);
    // usuario stands outside camposSucursal, so it needs its own assignment here and its own bind
    // below. idempresa is not assigned: an edit cannot move a branch to another company.
    asignaciones << QStringLiteral("usuario = :usuario");
    db::Query q(ctx.conn, QStringLiteral("UPDATE sucursales SET %1 WHERE idsucursal = :idsucursal")
                              .arg(asignaciones.join(QStringLiteral(", "))));
    for (const auto &[n, k] : camposSucursal) q.bind(QString::fromLatin1(n), ctx.value(QString::fromLatin1(n)));
    q.bind(QStringLiteral("usuario"), ctx.value(QStringLiteral("usuario")));
    q.bind(QStringLiteral("idsucursal"), id);
    return q.exec() == 1 ? int(id) : -1;
}

// --- Users' allowed series, branches and modules ----------------------------

// @choice A setting the user already has (same name and document, compared
// trimmed and without regard to case) is not written twice: its id answers.
int altaUsuariosConfig(db::ProcContext &ctx) {
    // Both texts are trimmed before the emptiness tests, so a value made of blanks is refused with
    // -50 or -51 like an empty one.
    const QString nombre = ctx.text(QStringLiteral("pNomConfig")).trimmed();
    const QString documento = ctx.text(QStringLiteral("pDocumento")).trimmed();
    if (nombre.isEmpty()) return -50;
    if (documento.isEmpty()) return -51;
    // Here cuenta fetches the id of the matching row rather than a count. The texts sent are
    // uppercased to match UPPER(TRIM()) on the stored side, so " Serie " finds a stored "SERIE".
    const qint64 existente =
        cuenta(ctx,
               QStringLiteral("SELECT idusuarioconfig FROM \"usuarios configuracion\" WHERE idusuario = :u "
                              "AND UPPER(TRIM(nomconfig)) = :n AND UPPER(TRIM(documento)) = :d"),
               {{"u", ctx.value(QStringLiteral("pIDUsuario"))}, {"n", nombre.toUpper()}, {"d", documento.toUpper()}});
    // pIDDocumento takes no part in the comparison, and the stored row is left as it is, even if
    // this call brought another document id.
    if (existente > 0) return int(existente);
    qint64 id = 0;
    const bool ok = ctx.attempt([&] {
        db::Query q(ctx.conn, QStringLiteral("INSERT INTO \"usuarios configuracion\" (idusuario, nomconfig, "
                                             "iddocumento, documento, usuario) VALUES (:u, :n, :i, :d, :us) "
                                             "RETURNING idusuarioconfig"));
        // What is stored is the trimmed text in the letter case the caller used; the uppercase
        // forms serve the search alone.
        q.bind(QStringLiteral("u"), ctx.value(QStringLiteral("pIDUsuario")))
            .bind(QStringLiteral("n"), nombre)
            .bind(QStringLiteral("i"), ctx.value(QStringLiteral("pIDDocumento")))
            .bind(QStringLiteral("d"), documento)
            .bind(QStringLiteral("us"), ctx.value(QStringLiteral("pUsuario")));
        q.open();
        id = q.eof() ? 0 : q.field(QStringLiteral("idusuarioconfig")).asInt64();
    });
    return ok && id > 0 ? int(id) : -52;
}

// --- Program logins -----------------------------------------------------------

// A new login of the client firm in the central user registry.  The password
// arrives as the salted hash the login checks, never in clear.
// @choice The login works on the database of the firm's other users (server,
// database and database login copied from its first user, the accountant's
// row first); its user type is the name of the type id.  A name already in
// use by an active login answers -1.
int altaUsuariosConta(db::ProcContext &ctx) {
    // The trimmed form is both searched for and stored, so blanks around a name cannot make it
    // look like a different login. An empty name and a taken one give the same answer, -1.
    const QString nombre = ctx.text(QStringLiteral("pNomUsuario")).trimmed();
    if (nombre.isEmpty()) return -1;
    // Rows in another state do not count, so the name of a login that is no longer active can be
    // used again.
    if (cuenta(ctx,
               QStringLiteral("SELECT COUNT(*) FROM conta_general.usuarios_contabilidad WHERE nomusuario = :n "
                              "AND estadoregistro = 'Activo'"),
               {{"n", nombre}}) > 0)
        return -1;
    // Descending order puts a true escontador before a false one, and the lowest idusuario decides
    // among equals. With user 7 not an accountant and user 9 an accountant, the connection is
    // copied from user 9.
    db::Query base(ctx.conn, QStringLiteral("SELECT servidor, basedatos, usuariobd, passwordbd FROM "
                                            "conta_general.usuarios_contabilidad WHERE idcliente = :c "
                                            "ORDER BY escontador DESC, idusuario LIMIT 1"));
    base.bind(QStringLiteral("c"), ctx.value(QStringLiteral("pIDCliente")));
    base.open();
    // A firm without any registered user offers no database connection to copy, so its first login
    // cannot be created through this procedure; the answer is -2.
    if (base.eof()) return -2;
    // An unknown type id does not stop the registration: the fallback is an empty name, which is
    // stored as the user type.
    const QVariant tipo = valor(ctx.conn,
                                QStringLiteral("SELECT tipousuario FROM conta_general.\"tipos usuario\" "
                                               "WHERE idtipousuario = :t"),
                                {{"t", ctx.value(QStringLiteral("pIDTipoUsuario"))}}, QString());
    qint64 id = 0;
    // `base` has to stay open on its row until this block has run, because the four connection
    // fields are read from it while the insert is being bound.
    const bool ok = ctx.attempt([&] {
        db::Query q(ctx.conn,
                    QStringLiteral("INSERT INTO conta_general.usuarios_contabilidad (idcliente, idusuariocliente, "
                                   "nomusuario, password, tipousuario, esadmon, escontador, esdirector, esusuario, "
                                   "idempresa, idsucursal, idvendedor, servidor, basedatos, usuariobd, passwordbd, "
                                   "estadoregistro, fecharegistro) VALUES (:c, :uc, :n, :p, :t, :a, :co, :d, :u, :e, "
                                   ":s, :v, :srv, :bd, :ubd, :pbd, 'Activo', CURRENT_TIMESTAMP) RETURNING idusuario"));
        q.bind(QStringLiteral("c"), ctx.value(QStringLiteral("pIDCliente")))
            .bind(QStringLiteral("uc"), ctx.value(QStringLiteral("pIDUsuarioCliente")))
            .bind(QStringLiteral("n"), nombre)
            .bind(QStringLiteral("p"), ctx.value(QStringLiteral("pPassword")))
            .bind(QStringLiteral("t"), tipo)
            .bind(QStringLiteral("a"), ctx.value(QStringLiteral("pEsAdmon")))
            .bind(QStringLiteral("co"), ctx.value(QStringLiteral("pEsContador")))
            .bind(QStringLiteral("d"), ctx.value(QStringLiteral("pEsDirector")))
            .bind(QStringLiteral("u"), ctx.value(QStringLiteral("pEsUsuario")))
            .bind(QStringLiteral("e"), ctx.value(QStringLiteral("pIDEmpresa")))
            .bind(QStringLiteral("s"), ctx.value(QStringLiteral("pIDSucursal")))
            .bind(QStringLiteral("v"), ctx.value(QStringLiteral("pIDVendedor")))
            .bind(QStringLiteral("srv"), base.field(QStringLiteral("servidor")).value())
            .bind(QStringLiteral("bd"), base.field(QStringLiteral("basedatos")).value())
            .bind(QStringLiteral("ubd"), base.field(QStringLiteral("usuariobd")).value())
            .bind(QStringLiteral("pbd"), base.field(QStringLiteral("passwordbd")).value());
        q.open();
        id = q.eof() ? 0 : q.field(QStringLiteral("idusuario")).asInt64();
    });
    return ok && id > 0 ? int(id) : -3;
}

// --- Base chart of accounts --------------------------------------------------

}  // namespace

// Ties each procedure name to its parameters and handler in the shared registry. The handlers
// fetch parameters by name at run time, so the compiler does not notice a name that differs
// between a list here and its handler.
void registraEmpresas() {
    auto &r = db::ProcedureRegistry::instance();
    // The flag and the handler go together: true with altaEmpresas, false with modEmpresas.
    // Swapping them would leave modEmpresas without the pIDEmpresa it uses to find the row.
    r.add(QStringLiteral("stpAltaEmpresas;1"), parametrosEmpresa(true), altaEmpresas);
    r.add(QStringLiteral("stpModEmpresas;1"), parametrosEmpresa(false), modEmpresas);
    r.add(QStringLiteral("stpModEmpresaCSD;1"),
          {{"pIDEmpresa", K::Int64}, {"nomarchivocsd", K::Text}, {"clavecsd", K::Text}, {"usuario", K::Text}},
          modEmpresaCSD);
    // The same pairing holds for folios: modEmpresasFolios needs pIDEmpresaFolio, which is
    // declared when the flag is false.
    r.add(QStringLiteral("stpAltaEmpresasFolios;1"), parametrosFolio(true), altaEmpresasFolios);
    r.add(QStringLiteral("stpModEmpresasFolios;1"), parametrosFolio(false), modEmpresasFolios);

    // The fields common to registering and editing a branch are built once from camposSucursal and
    // then joined to the parameters particular to each procedure.
    std::vector<db::ProcParam> sucursal;
    for (const auto &[n, k] : camposSucursal) sucursal.emplace_back(n, k);
    std::vector<db::ProcParam> alta{{"idempresa", K::Int64}};
    alta.insert(alta.end(), sucursal.begin(), sucursal.end());
    // fechainicio is left out on purpose of this list: altaSucursales fills that column from
    // fecharegistro.
    alta.insert(alta.end(), {{"nomreportefac", K::Text},
                             {"nomreporterem", K::Text},
                             {"nomreporterec", K::Text},
                             {"fecharegistro", K::DateTime},
                             {"usuario", K::Text}});
    r.add(QStringLiteral("stpAltaSucursales;1"), alta, altaSucursales);
    // The branch id takes the place of idempresa, which modSucursales reads from the stored row.
    std::vector<db::ProcParam> mod{{"pIDSucursal", K::Int64}};
    mod.insert(mod.end(), sucursal.begin(), sucursal.end());
    mod.emplace_back("usuario", K::Text);
    r.add(QStringLiteral("stpModSucursales;1"), mod, modSucursales);

    // The answer is the id of the new setting or of the one already stored, so a caller cannot
    // tell the two cases apart from the result.
    r.add(QStringLiteral("stpAltaUsuariosConfig;1"),
          {{"pIDUsuario", K::Int64},
           {"pNomConfig", K::Text},
           {"pIDDocumento", K::Int64},
           {"pDocumento", K::Text},
           {"pUsuario", K::Text}},
          altaUsuariosConfig);
    r.add(QStringLiteral("stpAltaUsuariosConta;1"),
          {{"pNomUsuario", K::Text},
           {"pPassword", K::Text},
           {"pEsAdmon", K::Boolean},
           {"pEsContador", K::Boolean},
           {"pEsDirector", K::Boolean},
           {"pEsUsuario", K::Boolean},
           {"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64},
           {"pIDCliente", K::Int64},
           {"pNumUsuario", K::Int64},
           {"pIDTipoUsuario", K::Int64},
           {"pIDNivel", K::Int64},
           {"pIDUsuarioCliente", K::Int64},
           {"pIDVendedor", K::Int64}},
          altaUsuariosConta);
}

}  // namespace qv::procedures
