// Procedures of the central registries: registered windows and their
// references, help documents, the links of windows to help documents and the
// menu registry; and the preparation of a fiscal year's months for the month
// closing.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

namespace qv::procedures {
namespace {

using db::ParamKind;
using db::ProcContext;
using db::ProcParam;
using db::Query;

ProcParam texto(const char *n) {
    return {QString::fromLatin1(n), ParamKind::Text};
}
ProcParam entero(const char *n) {
    return {QString::fromLatin1(n), ParamKind::Integer};
}

// One id of a row found by its unique key; 0 when there is none.
int idDe(ProcContext &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores) {
    Query q(c.conn, sql);
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    q.open();
    return q.isEmpty() ? 0 : q.field(q.fieldNames().value(0)).asInteger();
}

// Inserts and gives the new row's id (the statement ends in RETURNING).
int inserta(ProcContext &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores) {
    Query q(c.conn, sql);
    for (const auto &[n, v] : valores) q.bind(QString::fromLatin1(n), v);
    q.open();
    return q.isEmpty() ? 0 : q.field(q.fieldNames().value(0)).asInteger();
}

// -225: nothing to register; -224: that number or that name is registered.
// @choice The name is the window's component name and must be unique; a
// number already used by another window is refused with the same code.
int altaForma(ProcContext &c) {
    const QString nombre = c.text(QStringLiteral("pNomForma")).trimmed();
    const int numero = c.integer(QStringLiteral("pNumForma"));
    if (nombre.isEmpty()) return -225;
    if (idDe(c,
             QStringLiteral("SELECT idforma FROM conta_general.formas WHERE nomforma = :n OR (numforma = :num AND "
                            ":num > 0)"),
             {{"n", nombre}, {"num", numero}}) > 0)
        return -224;
    const int id = inserta(c,
                           QStringLiteral("INSERT INTO conta_general.formas (numforma, nomforma, caption, descripcion, "
                                          "usuario) VALUES (:num, :n, :c, :d, :u) RETURNING idforma"),
                           {{"num", numero},
                            {"n", nombre},
                            {"c", c.text(QStringLiteral("pCaption"))},
                            {"d", c.text(QStringLiteral("pDescripcion"))},
                            {"u", c.text(QStringLiteral("pUsuario")).left(20)}});
    return id > 0 ? id : -225;
}

// @choice A reference already registered for the window, or a window that is
// not registered, is refused with -225 like any other failure.
int altaFormaReferencia(ProcContext &c) {
    const int idForma = c.integer(QStringLiteral("pIDForma"));
    const QString referencia = c.text(QStringLiteral("pReferencia")).trimmed();
    if (idForma <= 0 || referencia.isEmpty()) return -225;
    if (idDe(c, QStringLiteral("SELECT idforma FROM conta_general.formas WHERE idforma = :f"), {{"f", idForma}}) <= 0)
        return -225;
    if (idDe(c,
             QStringLiteral("SELECT idformareferencia FROM conta_general.\"formas referencias\" "
                            "WHERE idforma = :f AND referencia = :r"),
             {{"f", idForma}, {"r", referencia}}) > 0)
        return -225;
    const int id =
        inserta(c,
                QStringLiteral("INSERT INTO conta_general.\"formas referencias\" (idforma, referencia, usuario) "
                               "VALUES (:f, :r, :u) RETURNING idformareferencia"),
                {{"f", idForma}, {"r", referencia}, {"u", c.text(QStringLiteral("pUsuario")).left(20)}});
    return id > 0 ? id : -225;
}

// @choice A document name already registered is refused with -226.
int altaDocumento(ProcContext &c) {
    const QString nombre = c.text(QStringLiteral("pNomDocAyuda")).trimmed();
    if (nombre.isEmpty()) return -226;
    if (idDe(c, QStringLiteral("SELECT iddocayuda FROM conta_general.\"documentos ayuda\" WHERE nomdocayuda = :n"),
             {{"n", nombre}}) > 0)
        return -226;
    const int id = inserta(c,
                           QStringLiteral("INSERT INTO conta_general.\"documentos ayuda\" (numdocayuda, nomdocayuda, "
                                          "urldocayuda, descripcion, usuario) VALUES (:num, :n, :url, :d, :u) "
                                          "RETURNING iddocayuda"),
                           {{"num", c.integer(QStringLiteral("pNumDocAyuda"))},
                            {"n", nombre},
                            {"url", c.text(QStringLiteral("pURLDocAyuda")).trimmed()},
                            {"d", c.text(QStringLiteral("pDescripcion"))},
                            {"u", c.text(QStringLiteral("pUsuario")).left(20)}});
    return id > 0 ? id : -226;
}

// One link per window and reference: a new document for a window (and
// reference) that has one replaces the link.
// @choice Reference 0 is the window without reference; a reference must
// belong to the window.  Replacing keeps one row per window and reference and
// answers its id.
int altaFormaDocAyuda(ProcContext &c) {
    const int idForma = c.integer(QStringLiteral("pIDForma"));
    const int idReferencia = qMax(0, c.integer(QStringLiteral("pIDFormaReferencia")));
    const int idDocumento = c.integer(QStringLiteral("pIDDocAyuda"));
    const QString usuario = c.text(QStringLiteral("pUsuario")).left(20);
    if (idForma <= 0 || idDocumento <= 0) return -225;
    if (idDe(c, QStringLiteral("SELECT idforma FROM conta_general.formas WHERE idforma = :f"), {{"f", idForma}}) <= 0 ||
        idDe(c, QStringLiteral("SELECT iddocayuda FROM conta_general.\"documentos ayuda\" WHERE iddocayuda = :d"),
             {{"d", idDocumento}}) <= 0)
        return -225;
    if (idReferencia > 0 && idDe(c,
                                 QStringLiteral("SELECT idformareferencia FROM conta_general.\"formas referencias\" "
                                                "WHERE idformareferencia = :r AND idforma = :f"),
                                 {{"r", idReferencia}, {"f", idForma}}) <= 0)
        return -225;
    const int existente = idDe(c,
                               QStringLiteral("SELECT idformadocayuda FROM conta_general.\"formas documentos ayuda\" "
                                              "WHERE idforma = :f AND idformareferencia = :r"),
                               {{"f", idForma}, {"r", idReferencia}});
    if (existente > 0) {
        Query u(c.conn, QStringLiteral("UPDATE conta_general.\"formas documentos ayuda\" SET iddocayuda = :d, "
                                       "usuario = :u WHERE idformadocayuda = :id"));
        u.bind(QStringLiteral("d"), idDocumento)
            .bind(QStringLiteral("u"), usuario)
            .bind(QStringLiteral("id"), existente);
        u.exec();
        return existente;
    }
    const int id = inserta(c,
                           QStringLiteral("INSERT INTO conta_general.\"formas documentos ayuda\" (idforma, "
                                          "idformareferencia, iddocayuda, usuario) VALUES (:f, :r, :d, :u) "
                                          "RETURNING idformadocayuda"),
                           {{"f", idForma}, {"r", idReferencia}, {"d", idDocumento}, {"u", usuario}});
    return id > 0 ? id : -225;
}

// -25 no title; -26 no level; -27 the parent is not an entry of the level
// above; -28 a level under the top without a parent; -29 the insert failed.
// @choice A top-level entry (level 0) has no parent: a parent id given with
// it is ignored.  The new entry goes last among its siblings.
int altaMenus(ProcContext &c) {
    const QString nombre = c.text(QStringLiteral("pNomMenu")).trimmed();
    const int nivel = c.integer(QStringLiteral("pNivel"));
    int antecesor = c.integer(QStringLiteral("pIDMenuAntecesor"));
    if (nombre.isEmpty()) return -25;
    if (c.isNull(QStringLiteral("pNivel")) || nivel < 0) return -26;
    if (nivel == 0) {
        antecesor = 0;
    } else {
        if (antecesor <= 0) return -28;
        if (idDe(c, QStringLiteral("SELECT idmenu FROM conta_general.menus WHERE idmenu = :a AND nivel = :n"),
                 {{"a", antecesor}, {"n", nivel - 1}}) <= 0)
            return -27;
    }
    Query pos(c.conn, QStringLiteral("SELECT MAX(posicion) AS posicion FROM conta_general.menus "
                                     "WHERE idantecesor = :a AND nivel = :n"));
    pos.bind(QStringLiteral("a"), antecesor).bind(QStringLiteral("n"), nivel);
    pos.open();
    const int posicion = pos.field(QStringLiteral("posicion")).asInteger() + 1;
    const int id = inserta(c,
                           QStringLiteral("INSERT INTO conta_general.menus (nivel, posicion, idantecesor, nommenu, "
                                          "forma, conmayusculas, usuario) VALUES (:n, :p, :a, :nom, :f, :m, '') "
                                          "RETURNING idmenu"),
                           {{"n", nivel},
                            {"p", posicion},
                            {"a", antecesor},
                            {"nom", nombre},
                            {"f", c.text(QStringLiteral("pForma")).trimmed()},
                            {"m", c.boolean(QStringLiteral("pConMayus")) ? 1 : 0}});
    return id > 0 ? id : -29;
}

// The twelve months of a company's fiscal year in "mes cierres", open, for
// the ones that are missing; months already there keep their state.
int pasarMeses(ProcContext &c) {
    const int ejercicio = c.integer(QStringLiteral("pEjercicio"));
    const int empresa = c.integer(QStringLiteral("pIDEmpresa"));
    if (ejercicio <= 0) return -1;
    for (int mes = 1; mes <= 12; ++mes) {
        if (idDe(c, QStringLiteral("SELECT idmescierre FROM \"mes cierres\" "
                                   "WHERE idempresa = :c AND ejercicio = :e AND mes = :m"),
                 {{"c", empresa}, {"e", ejercicio}, {"m", mes}}) > 0)
            continue;
        Query i(c.conn, QStringLiteral("INSERT INTO \"mes cierres\" (idempresa, ejercicio, mes, cerrado, usuario, "
                                       "fechacreado) VALUES (:c, :e, :m, 0, '', CURRENT_TIMESTAMP)"));
        i.bind(QStringLiteral("c"), empresa).bind(QStringLiteral("e"), ejercicio).bind(QStringLiteral("m"), mes);
        i.exec();
    }
    return 1;
}

}  // namespace

void registraProcedimientosCentrales() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaForma"),
          {entero("pNumForma"), texto("pNomForma"), texto("pCaption"), texto("pDescripcion"), texto("pUsuario")},
          altaForma);
    r.add(QStringLiteral("stpAltaFormaReferencia"), {entero("pIDForma"), texto("pReferencia"), texto("pUsuario")},
          altaFormaReferencia);
    r.add(QStringLiteral("stpAltaDocumento"),
          {entero("pNumDocAyuda"), texto("pURLDocAyuda"), texto("pNomDocAyuda"), texto("pDescripcion"),
           texto("pUsuario")},
          altaDocumento);
    r.add(QStringLiteral("stpAltaFormaDocAyuda"),
          {entero("pIDForma"), entero("pIDFormaReferencia"), entero("pIDDocAyuda"), texto("pUsuario")},
          altaFormaDocAyuda);
    r.add(QStringLiteral("stpAltaMenus"),
          {texto("pNomMenu"),
           entero("pNivel"),
           entero("pIDMenuAntecesor"),
           texto("pForma"),
           {QStringLiteral("pConMayus"), ParamKind::Boolean}},
          altaMenus);
    r.add(QStringLiteral("stpPasarMeses"), {entero("pIDEmpresa"), entero("pEjercicio")}, pasarMeses);
}

}  // namespace qv::procedures
