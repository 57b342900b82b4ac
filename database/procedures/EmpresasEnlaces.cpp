// Company settings that live beside the company record: the mail account and
// the connection records of the secondary-company, linked-company, nómina and
// Access databases.  Each record is one row; saving an existing one changes it.
#include "database/procedures/ContabilidadComun.h"

#include <QDateTime>

namespace qv::procedures {
namespace {

using K = db::ParamKind;
using conta::ejecuta;
using conta::inserta;
using conta::valor;

// Local time as text. Without an AM/PM mark in the format, "hh" counts 24 hours, so two in the
// afternoon is written as 14. It fills fechacreado in the nómina and Access inserts and is not
// used by their updates.
QString ahora() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

// Binds the declared parameters of a column list and runs one UPDATE of the
// row `id`; false when the database refused it.
bool actualiza(db::ProcContext &ctx, const QString &tabla, const QString &clave, const QVariant &id,
               std::initializer_list<std::pair<const char *, const char *>> columnas) {
    // Each pair is a column and the parameter that feeds it; the first loop uses the column and
    // the second the parameter.
    QStringList sets;
    int i = 0;
    // Placeholders are numbered by position: the pairs nombre/pNombre and usuario/pUsuario give
    // "nombre = :v0, usuario = :v1". Numbering them keeps the key's :id apart from any column
    // name.
    for (const auto &[col, par] : columnas) sets << QStringLiteral("%1 = :v%2").arg(QString::fromLatin1(col)).arg(i++);
    // The table name is quoted because these tables have spaces in their names. Column and key
    // names go in as they are, so callers must pass plain constants and no outside text.
    const QString sql =
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3 = :id").arg(tabla, sets.join(QStringLiteral(", ")), clave);
    // True means that the statement ran, not that a row was found: the number of rows changed is
    // not examined. The callers here rely on having just read the id from the same table.
    return ctx.attempt([&] {
        db::Query q(ctx.conn, sql);
        int j = 0;
        // Walks the same list in the same order as the loop that wrote the placeholders, with its
        // own counter starting again at 0, so v0 receives the parameter of the first pair.
        for (const auto &[col, par] : columnas) q.bind(QStringLiteral("v%1").arg(j++), ctx.value(QString::fromLatin1(par)));
        q.bind(QStringLiteral("id"), id);
        q.exec();
    });
}

// @choice One mail account per company: saving again replaces the stored one.
int altaEmpresaCorreo(db::ProcContext &ctx) {
    const QVariant empresa = ctx.value(QStringLiteral("pIDEmpresa"));
    // The company is the search key, and the id found decides between changing and adding. With 0
    // passed as the fallback, a company without an account goes on to the insert.
    const qint64 existente =
        valor(ctx.conn, QStringLiteral("SELECT idempresacorreo FROM \"empresas correo\" WHERE idempresa = :e"),
              {{"e", empresa}}, 0)
            .toLongLong();
    // idempresa is absent because the row was found through it. The insert below repeats these
    // thirteen pairs and adds the company, so a new mail field has to be entered in both lists, or
    // it would be saved in one case and not in the other.
    const std::initializer_list<std::pair<const char *, const char *>> columnas = {
        {"nombre", "pNombre"},           {"direccioncorreo", "pDireccionCorreo"}, {"correocopia", "pCorreoCopia"},
        {"usuariocorreo", "pUsuarioCorreo"}, {"passwordcorreo", "pPassCorreo"},   {"hostsmtp", "pHostSMTP"},
        {"puertosmtp", "pPuertoSMTP"},   {"hostpop3", "pHostPOP3"},               {"puertopop3", "pPuertoPOP3"},
        {"formatoasunto", "pFormatoAsunto"}, {"formatomensaje", "pFormatoMensaje"}, {"ssloptions", "pSSLOptions"},
        {"usuario", "pUsuario"}};
    // This procedure answers 0 for a failed write, in both branches, where the other procedures of
    // this file use negative codes.
    if (existente > 0)
        return actualiza(ctx, QStringLiteral("empresas correo"), QStringLiteral("idempresacorreo"), existente, columnas)
                   ? int(existente)
                   : 0;
    const qint64 id = inserta(ctx, QStringLiteral("empresas correo"), QStringLiteral("idempresacorreo"),
                              {{"idempresa", "pIDEmpresa"},
                               {"nombre", "pNombre"},
                               {"direccioncorreo", "pDireccionCorreo"},
                               {"correocopia", "pCorreoCopia"},
                               {"usuariocorreo", "pUsuarioCorreo"},
                               {"passwordcorreo", "pPassCorreo"},
                               {"hostsmtp", "pHostSMTP"},
                               {"puertosmtp", "pPuertoSMTP"},
                               {"hostpop3", "pHostPOP3"},
                               {"puertopop3", "pPuertoPOP3"},
                               {"formatoasunto", "pFormatoAsunto"},
                               {"formatomensaje", "pFormatoMensaje"},
                               {"ssloptions", "pSSLOptions"},
                               {"usuario", "pUsuario"}});
    return id > 0 ? int(id) : 0;
}

// @choice A record id that exists changes that record; any other id adds one.
// Numbers and keys stay unique over the whole table (the window lists every
// connection, whatever company owns it).
int altaEmpresasConSecun(db::ProcContext &ctx) {
    // A request of 0 or less means a new record and skips the lookup. The id is not taken on
    // trust: what counts from here on is `existente`, the id really found in the table.
    const qint64 pedido = ctx.int64(QStringLiteral("pIDEmpresaConSec"));
    // If the requested id is no longer stored, the result is 0 and the record is added; the
    // requested id is not carried into the insert, so the answer may differ from it.
    const qint64 existente =
        pedido > 0 ? valor(ctx.conn,
                           QStringLiteral("SELECT idempresaconsec FROM \"empresas conexiones secundarias\" "
                                          "WHERE idempresaconsec = :i"),
                           {{"i", pedido}}, 0)
                         .toLongLong()
                   : 0;
    // Counts other rows holding the same value. Excluding `existente` lets a record keep its own
    // number and key when saved again; for a new record that id is 0 and the whole table is
    // searched.
    auto repetido = [&](const char *columna, const char *parametro) {
        return valor(ctx.conn,
                     QStringLiteral("SELECT COUNT(*) AS n FROM \"empresas conexiones secundarias\" WHERE %1 = :v "
                                    "AND idempresaconsec <> :i")
                         .arg(QString::fromLatin1(columna)),
                     {{"v", ctx.value(QString::fromLatin1(parametro))}, {"i", existente}}, 0)
                   .toLongLong() > 0;
    };
    // Both tests run ahead of either write, so they cover new and changed records alike. The
    // number comes first, so a record repeating both number and key answers -650.
    if (repetido("numconsec", "pNumConSec")) return -650;
    if (repetido("claveconsec", "pClaveConSec")) return -651;
    // The company and branch are among the columns changed, so a connection can be moved to
    // another owner. That differs from the mail account, whose company is its key.
    if (existente > 0)
        return actualiza(ctx, QStringLiteral("empresas conexiones secundarias"), QStringLiteral("idempresaconsec"),
                         existente,
                         {{"idempresa", "pIDEmpresa"},
                          {"idsucursal", "pIDSucursal"},
                          {"numconsec", "pNumConSec"},
                          {"claveconsec", "pClaveConSec"},
                          {"servidorconsec", "pServidorConSec"},
                          {"bdconsec", "pBDConSec"},
                          {"usuarioconsec", "pUsuarioConSec"},
                          {"passwordconsec", "pPasswordConSec"},
                          {"idempresa2", "pIDEmpresa2"},
                          {"idsucursal2", "pIDSucursal2"},
                          {"usuario", "pUsuario"}})
                   ? int(existente)
                   : -652;
    // Holds the same eleven pairs as the update above; the two lists must be kept in step.
    const qint64 id = inserta(ctx, QStringLiteral("empresas conexiones secundarias"), QStringLiteral("idempresaconsec"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"numconsec", "pNumConSec"},
                               {"claveconsec", "pClaveConSec"},
                               {"servidorconsec", "pServidorConSec"},
                               {"bdconsec", "pBDConSec"},
                               {"usuarioconsec", "pUsuarioConSec"},
                               {"passwordconsec", "pPasswordConSec"},
                               {"idempresa2", "pIDEmpresa2"},
                               {"idsucursal2", "pIDSucursal2"},
                               {"usuario", "pUsuario"}});
    // -652 stands for a failed write of either kind, while the duplicate codes -650 and -651 mean
    // that nothing was attempted.
    return id > 0 ? int(id) : -652;
}

// @choice A new linked company takes the next number of the table (the list
// is ordered by it); an existing record keeps its number.
int altaEmpresaLigada(db::ProcContext &ctx) {
    // As with the secondary connections, an id that is not positive or not found leads to a new
    // record.
    const qint64 pedido = ctx.int64(QStringLiteral("pIDEmpresaLigada"));
    const qint64 existente =
        pedido > 0 ? valor(ctx.conn,
                           QStringLiteral("SELECT idempresaligada FROM \"empresas ligadas\" WHERE idempresaligada = :i"),
                           {{"i", pedido}}, 0)
                         .toLongLong()
                   : 0;
    // numempresa is missing from the pairs on purpose: that is what makes an existing record keep
    // its number. Putting it there would need a parameter, and the procedure declares none for it.
    if (existente > 0)
        return actualiza(ctx, QStringLiteral("empresas ligadas"), QStringLiteral("idempresaligada"), existente,
                         {{"cveempresa", "pCveEmpresa"},
                          {"nomempresa", "pNomEmpresa"},
                          {"servidor", "pServidor"},
                          {"basedatos", "pBaseDatos"},
                          {"usuariobd", "pUsuarioBD"},
                          {"passwordbd", "pPasswordBD"},
                          {"idempresa", "pIDEmpresa"},
                          {"idsucursal", "pIDSucursal"},
                          {"usuario", "pUsuario"}})
                   ? int(existente)
                   : -501;
    // Taken inside the procedure's own write, so two saves never share a number.
    const qint64 numero = ctx.nextNumber(QStringLiteral("empresas ligadas"), QStringLiteral("numempresa"));
    // Entries given as text name a parameter to read, while a QVariant is the value itself; the
    // number is passed the second way because it was worked out here and not sent by the caller.
    const qint64 id = inserta(ctx, QStringLiteral("empresas ligadas"), QStringLiteral("idempresaligada"),
                              {{"numempresa", QVariant(numero)},
                               {"cveempresa", "pCveEmpresa"},
                               {"nomempresa", "pNomEmpresa"},
                               {"servidor", "pServidor"},
                               {"basedatos", "pBaseDatos"},
                               {"usuariobd", "pUsuarioBD"},
                               {"passwordbd", "pPasswordBD"},
                               {"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"usuario", "pUsuario"}});
    // The new id is the answer; the number given to the record is not reported back, so a caller
    // that needs it has to read the row.
    return id > 0 ? int(id) : -501;
}

// @choice The window saves again over a stored link after asking "¿Desea
// modificar...?", so the row of the company and branch is changed rather than
// refused; -611 when the database refuses the write.
int altaEmpresasSucNominas(db::ProcContext &ctx) {
    // The link is identified by company and branch together: company 3 with branch 1 and company 3
    // with branch 2 are separate rows, and saving one leaves the other alone.
    const qint64 existente =
        valor(ctx.conn,
              QStringLiteral("SELECT idempresasucnomina FROM \"empresas sucursales nominas\" "
                             "WHERE idempresa = :e AND idsucursal = :s"),
              {{"e", ctx.value(QStringLiteral("pIDEmpresa"))}, {"s", ctx.value(QStringLiteral("pIDSucursal"))}}, 0)
            .toLongLong();
    // The company and branch are not rewritten, being the pair that found the row, and fechacreado
    // is left out so that it keeps the moment the link was first stored.
    if (existente > 0)
        return actualiza(ctx, QStringLiteral("empresas sucursales nominas"), QStringLiteral("idempresasucnomina"),
                         existente,
                         {{"servidornomina", "pServidorNom"},
                          {"bdnomina", "pBDNomina"},
                          {"usuarionomina", "pUsuarioNom"},
                          {"passwordnomina", "pPasswordNom"},
                          {"idempresanomina", "pIDEmpresaNom"},
                          {"idsucursalnomina", "pIDSucursalNom"},
                          {"usuario", "pUsuario"}})
                   ? int(existente)
                   : -611;
    // Adds the identifying pair and the creation time to the columns that the update handles.
    // ahora() is wrapped in a QVariant so that it is taken as a value and not as the name of a
    // parameter.
    const qint64 id = inserta(ctx, QStringLiteral("empresas sucursales nominas"), QStringLiteral("idempresasucnomina"),
                              {{"idempresa", "pIDEmpresa"},
                               {"idsucursal", "pIDSucursal"},
                               {"servidornomina", "pServidorNom"},
                               {"bdnomina", "pBDNomina"},
                               {"usuarionomina", "pUsuarioNom"},
                               {"passwordnomina", "pPasswordNom"},
                               {"idempresanomina", "pIDEmpresaNom"},
                               {"idsucursalnomina", "pIDSucursalNom"},
                               {"usuario", "pUsuario"},
                               {"fechacreado", QVariant(ahora())}});
    return id > 0 ? int(id) : -611;
}

// @choice As the nómina link: a stored row of the company is changed.
int altaEmpresasConnADO(db::ProcContext &ctx) {
    // Here the company alone identifies the row, so there is one Access connection for the whole
    // company, whatever its branches.
    const qint64 existente =
        valor(ctx.conn, QStringLiteral("SELECT idempresaconnado FROM \"empresas conexiones ado\" WHERE idempresa = :e"),
              {{"e", ctx.value(QStringLiteral("pIDEmpresa"))}}, 0)
            .toLongLong();
    // usuario is rewritten at each save and so shows who saved last, while fechacreado stays as
    // first written.
    if (existente > 0)
        return actualiza(ctx, QStringLiteral("empresas conexiones ado"), QStringLiteral("idempresaconnado"), existente,
                         {{"usuarioado", "pUsuarioADO"},
                          {"passwordado", "pPasswordADO"},
                          {"datasourceado", "pDataSourceADO"},
                          {"modeado", "pModeADO"},
                          {"usuario", "pUsuario"}})
                   ? int(existente)
                   : -613;
    const qint64 id = inserta(ctx, QStringLiteral("empresas conexiones ado"), QStringLiteral("idempresaconnado"),
                              {{"idempresa", "pIDEmpresa"},
                               {"usuarioado", "pUsuarioADO"},
                               {"passwordado", "pPasswordADO"},
                               {"datasourceado", "pDataSourceADO"},
                               {"modeado", "pModeADO"},
                               {"usuario", "pUsuario"},
                               {"fechacreado", QVariant(ahora())}});
    // The same code, -613, answers for a failed insert and a failed change, so a caller has a
    // single failure to handle.
    return id > 0 ? int(id) : -613;
}

}  // namespace

// Adds these procedures to the same shared registry that registraEmpresas fills. The parameter
// names must agree with the strings in the handlers' column lists, which are resolved at run time
// and not by the compiler.
void registraEmpresasEnlaces() {
    auto &r = db::ProcedureRegistry::instance();
    // There is no parameter for the account's own id, since the company is enough to find it.
    r.add(QStringLiteral("stpAltaEmpresaCorreo;1"),
          {{"pIDEmpresa", K::Int64},
           {"pNombre", K::Text},
           {"pDireccionCorreo", K::Text},
           {"pCorreoCopia", K::Text},
           {"pUsuarioCorreo", K::Text},
           {"pPassCorreo", K::Text},
           {"pHostSMTP", K::Text},
           {"pPuertoSMTP", K::Int64},
           {"pHostPOP3", K::Text},
           {"pPuertoPOP3", K::Int64},
           {"pFormatoAsunto", K::Text},
           {"pFormatoMensaje", K::Text},
           {"pSSLOptions", K::Boolean},
           {"pUsuario", K::Text}},
          altaEmpresaCorreo);
    // pIDEmpresaConSec chooses the record to change and is not written as a column; the caller
    // sends 0 to add a connection.
    r.add(QStringLiteral("stpAltaEmpresasConSecun;1"),
          {{"pIDEmpresaConSec", K::Int64},
           {"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64},
           {"pNumConSec", K::Int64},
           {"pClaveConSec", K::Text},
           {"pServidorConSec", K::Text},
           {"pBDConSec", K::Text},
           {"pUsuarioConSec", K::Text},
           {"pPasswordConSec", K::Text},
           {"pIDEmpresa2", K::Int64},
           {"pIDSucursal2", K::Int64},
           {"pUsuario", K::Text}},
          altaEmpresasConSecun);
    // The record's number is not a parameter: a new company receives it from the table's sequence
    // of numbers, and a caller has no means of setting it here.
    r.add(QStringLiteral("stpAltaEmpresaLigada;1"),
          {{"pIDEmpresaLigada", K::Int64},
           {"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64},
           {"pCveEmpresa", K::Text},
           {"pNomEmpresa", K::Text},
           {"pServidor", K::Text},
           {"pBaseDatos", K::Text},
           {"pUsuarioBD", K::Text},
           {"pPasswordBD", K::Text},
           {"pUsuario", K::Text}},
          altaEmpresaLigada);
    // pIDEmpresa and pIDSucursal are the link's own side and find the row; pIDEmpresaNom and
    // pIDSucursalNom are the nómina side and are stored as data.
    r.add(QStringLiteral("stpAltaEmpresasSucNominas;1"),
          {{"pIDEmpresa", K::Int64},
           {"pIDSucursal", K::Int64},
           {"pServidorNom", K::Text},
           {"pBDNomina", K::Text},
           {"pUsuarioNom", K::Text},
           {"pPasswordNom", K::Text},
           {"pIDEmpresaNom", K::Int64},
           {"pIDSucursalNom", K::Int64},
           {"pUsuario", K::Text}},
          altaEmpresasSucNominas);
    // No branch is declared, in keeping with the search by company alone.
    r.add(QStringLiteral("stpAltaEmpresasConnADO;1"),
          {{"pIDEmpresa", K::Int64},
           {"pUsuarioADO", K::Text},
           {"pPasswordADO", K::Text},
           {"pDataSourceADO", K::Text},
           {"pModeADO", K::Text},
           {"pUsuario", K::Text}},
          altaEmpresasConnADO);
}

}  // namespace qv::procedures
