// Procedures reached from the main menu and the company set-up: the loan
// concepts of the central database and the copy of the base chart of
// accounts into a company's chart.
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Query.h"

#include <map>
#include <vector>

namespace qv::procedures {
namespace {

using db::ParamKind;
using db::ProcContext;
using db::ProcParam;
using db::Query;

// Shorthand for a text parameter, used by the registration table at the end. The name must match,
// letter for letter, the one the procedure passes to c.text.
ProcParam textoCentralMenu(const char *n) {
    return {QString::fromLatin1(n), ParamKind::Text};
}

// -220 no name; -221 name registered; -222 movement other than "Cargo" or
// "Abono"; -223 not stored.  The new concept takes the next number.
int altaConceptoPres(ProcContext &c) {
    // Trimming comes before every check, so a name of spaces only counts as empty and the
    // duplicate check compares the same text that is stored.
    const QString nombre = c.text(QStringLiteral("pNomConceptoPres")).trimmed();
    const QString fijo = c.text(QStringLiteral("pNomConceptoFijoPres")).trimmed();
    const QString movimiento = c.text(QStringLiteral("pTipoMovimiento")).trimmed();
    if (nombre.isEmpty()) return -220;
    {
        // Upper case on both sides makes the comparison ignore case: with "Renta" registered,
        // "RENTA" is refused too. The enclosing braces end this query before the connection is
        // used for the next number.
        Query q(c.conn, QStringLiteral("SELECT idconceptopres FROM conta_general.\"conceptos prestamo\" "
                                       "WHERE UPPER(nomconceptopres) = UPPER(:n)"));
        q.bind(QStringLiteral("n"), nombre);
        q.open();
        if (!q.isEmpty()) return -221;
    }
    // Unlike the name, the movement is compared with case, so "cargo" gives -222. A registered
    // name with a wrong movement answers -221, because the name is checked first.
    if (movimiento != QLatin1String("Cargo") && movimiento != QLatin1String("Abono")) return -222;
    // The number is asked for after all the checks, so a refused concept does not request one.
    const qint64 numero =
        c.nextNumber(QStringLiteral("conta_general.conceptos prestamo"), QStringLiteral("numconceptopres"));
    Query i(c.conn,
            QStringLiteral("INSERT INTO conta_general.\"conceptos prestamo\" (numconceptopres, nomconceptopres, "
                           "nomconceptofijopres, tipomovimiento, usuario) VALUES (:num, :n, :f, :t, :u) "
                           "RETURNING idconceptopres"));
    // An empty fixed name takes the concept's own name, and the user is cut to 30 characters.
    i.bind(QStringLiteral("num"), numero)
        .bind(QStringLiteral("n"), nombre)
        .bind(QStringLiteral("f"), fijo.isEmpty() ? nombre : fijo)
        .bind(QStringLiteral("t"), movimiento)
        .bind(QStringLiteral("u"), c.text(QStringLiteral("pUsuario")).left(30));
    i.open();
    // No returned row and an id of zero both end as -223; a positive result is the new concept's
    // id.
    const int id = i.isEmpty() ? 0 : i.field(QStringLiteral("idconceptopres")).asInteger();
    return id > 0 ? id : -223;
}

// Copies the base chart of accounts (titles, major accounts, subaccounts and
// their module filters) into the chart of the company and branch; the result
// is the number of accounts copied.  -1: no company.  -2: the company
// already has a chart (copying again would double every account).
// @choice A company with accounts is refused as a whole rather than merged
// account by account: the base names are not unique keys of a chart.
int traspasoCatalogoPredefinido(ProcContext &c) {
    const qint64 empresa = c.int64(QStringLiteral("pIDEmpresa"));
    // The branch is not validated; it is stored as given on every copied account.
    const qint64 sucursal = c.int64(QStringLiteral("pIDSucursal"));
    if (empresa <= 0) return -1;
    {
        // The search is by company alone, so accounts in one branch also block a copy into another
        // branch of that company. One row is enough to decide.
        Query q(c.conn, QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" "
                                       "WHERE idempresa = :e LIMIT 1"));
        q.bind(QStringLiteral("e"), empresa);
        q.open();
        if (!q.isEmpty()) return -2;
    }
    // These names become column names in the SQL text, so each must exist in both the base filter
    // table and the company's filter table. Their order fixes the position of each value in
    // Cuenta::filtros and the number of its placeholder; a filter added here flows through the
    // read and the insert.
    static const char *const filtros[] = {"filtroprovbienes",    "filtroprovservicios", "filtroprovextranjeros",
                                          "filtrocajachica",     "filtropolizascheque", "filtroprogpagos",
                                          "filtrofacturacion",   "filtronotacargocte",  "filtronotacredcte",
                                          "filtroacreeddiv",     "filtroactivos",       "filtronotacargoprov",
                                          "filtronotacredprov",  "filtrobancos",        "filtrogastosflete",
                                          "filtropolizasdiario", "filtrocredinfoemp"};
    QStringList columnasFiltro;
    for (const char *f : filtros) columnasFiltro << QString::fromLatin1(f);

    QStringList banderas;
    // The left join gives nulls for a base account without a filter row, and COALESCE turns them
    // into 0. The prefix keeps the aliases apart from the columns of c.*; filtrobancos, for
    // example, is read as mf_filtrobancos.
    for (const QString &col : columnasFiltro) banderas << QStringLiteral("COALESCE(f.%1, 0) AS mf_%1").arg(col);
    // Parents before children: titles, major accounts, subaccounts.
    Query base(c.conn, QStringLiteral("SELECT c.*, %1 FROM conta_general.\"catalogo muestra\" c "
                                      "LEFT JOIN conta_general.\"cuentas muestra filtro\" f "
                                      "ON f.idcuentacontable = c.idcuentacontable "
                                      "ORDER BY c.esctatitulo DESC, c.esctamayor DESC, c.nivelcuenta, c.posicion, "
                                      "c.idcuentacontable")
                           .arg(banderas.join(QStringLiteral(", "))));
    // Read whole before writing: a connection holds one open result.
    struct Cuenta {
        // All four are ids of the base chart. They must pass through mapea before being written to
        // the company's chart.
        qint64 id, antecesor, mayor, titulo;
        int nivel, numNivel, posicion, esMayor, esTitulo, exenta, tasaCero, sat;
        QString numero, nombre, fijo, naturaleza, tipo;
        // Entry n belongs to columnasFiltro[n].
        std::vector<int> filtros;
    };
    std::vector<Cuenta> cuentas;
    for (base.open(); !base.eof(); base.next()) {
        auto f = [&](const char *n) { return base.field(QString::fromLatin1(n)); };
        // The values are matched to the members by position, so this list must follow the
        // declaration order of Cuenta. Two integers swapped here would still compile.
        Cuenta k{f("idcuentacontable").asInteger(), f("idantecesor").asInteger(),      f("idctamayor").asInteger(),
                 f("idctatitulo").asInteger(),      f("nivelcuenta").asInteger(),      f("numnivel").asInteger(),
                 f("posicion").asInteger(),         f("esctamayor").asInteger(),       f("esctatitulo").asInteger(),
                 f("esexenta").asInteger(),         f("estasacero").asInteger(),       f("idcuentasat").asInteger(),
                 f("numcuentacontable").asString(), f("nomcuentacontable").asString(), f("nomcuentafijo").asString(),
                 f("naturaleza").asString(),        f("tipocuenta").asString(),        {}};
        for (const QString &col : columnasFiltro)
            k.filtros.push_back(base.field(QStringLiteral("mf_") + col).asInteger());
        cuentas.push_back(std::move(k));
    }
    base.close();

    std::map<qint64, qint64> nuevo;  // base id -> company id
    // Translates a base id to the company's id, or 0 when that account has not been copied. If
    // base title 10 became 501, an account under title 10 is stored with 501. This is why the
    // query's order matters: a parent that came later would leave its children with 0.
    auto mapea = [&](qint64 id) -> qint64 {
        auto it = nuevo.find(id);
        return it == nuevo.end() ? 0 : it->second;
    };
    QStringList marcas;
    // Builds :f0, :f1 and so on, one per filter column; the bind loop further down uses the same
    // numbering.
    for (int k = 0; k < columnasFiltro.size(); ++k) marcas << QStringLiteral(":f%1").arg(k);
    int copiadas = 0;
    for (const Cuenta &k : cuentas) {
        Query i(c.conn, QStringLiteral(
                            "INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, numnivel, "
                            "posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, tipocuenta, "
                            "idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, esexenta, estasacero, "
                            "idcuentasat, usuario) VALUES (:e, :s, :nivel, :numnivel, :pos, :num, :nom, :fijo, "
                            ":nat, :tipo, :ant, :mayor, :titulo, :esmayor, :estitulo, :exenta, :cero, :sat, '') "
                            "RETURNING idcuentacontable"));
        // The three parent ids are translated to the company's ids, while idcuentasat is copied
        // unchanged.
        i.bind(QStringLiteral("e"), empresa)
            .bind(QStringLiteral("s"), sucursal)
            .bind(QStringLiteral("nivel"), k.nivel)
            .bind(QStringLiteral("numnivel"), k.numNivel)
            .bind(QStringLiteral("pos"), k.posicion)
            .bind(QStringLiteral("num"), k.numero)
            .bind(QStringLiteral("nom"), k.nombre)
            .bind(QStringLiteral("fijo"), k.fijo)
            .bind(QStringLiteral("nat"), k.naturaleza)
            .bind(QStringLiteral("tipo"), k.tipo)
            .bind(QStringLiteral("ant"), mapea(k.antecesor))
            .bind(QStringLiteral("mayor"), mapea(k.mayor))
            .bind(QStringLiteral("titulo"), mapea(k.titulo))
            .bind(QStringLiteral("esmayor"), k.esMayor)
            .bind(QStringLiteral("estitulo"), k.esTitulo)
            .bind(QStringLiteral("exenta"), k.exenta)
            .bind(QStringLiteral("cero"), k.tasaCero)
            .bind(QStringLiteral("sat"), k.sat);
        i.open();
        const qint64 id = i.field(QStringLiteral("idcuentacontable")).asInteger();
        // Closed before the next statement, since the connection holds one open result.
        i.close();
        // Recorded at once, so the accounts that follow can find this one as their parent.
        nuevo[k.id] = id;

        // Each copied account gets its own registration entry, of type 'Alta' and state 'Activo'.
        Query reg(c.conn, QStringLiteral("INSERT INTO \"cuentas contables registro\" (idcuentacontable, tiporegistro, "
                                         "estadoregistro, fecharegistro, usuario) VALUES (:id, 'Alta', 'Activo', "
                                         "CURRENT_TIMESTAMP, '') RETURNING idcuentacontableregistro"));
        reg.bind(QStringLiteral("id"), id);
        reg.open();
        const qint64 idRegistro = reg.field(QStringLiteral("idcuentacontableregistro")).asInteger();
        reg.close();
        // The account and its registration point at each other. The registration needs the
        // account's id first, so the link back can only be set by this later update.
        Query enlaza(c.conn, QStringLiteral("UPDATE \"catalogo cuentas contables\" SET idcuentacontableregistro = :r "
                                            "WHERE idcuentacontable = :id"));
        enlaza.bind(QStringLiteral("r"), idRegistro).bind(QStringLiteral("id"), id);
        enlaza.exec();

        // A filter row is written for every account, with all zeros when the base had none.
        Query fil(c.conn, QStringLiteral("INSERT INTO \"cuentas contables filtro\" (idcuentacontable, %1) "
                                         "VALUES (:id, %2)")
                              .arg(columnasFiltro.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        fil.bind(QStringLiteral("id"), id);
        for (int n = 0; n < columnasFiltro.size(); ++n) fil.bind(QStringLiteral("f%1").arg(n), k.filtros[size_t(n)]);
        fil.exec();
        ++copiadas;
    }
    // Zero means the base chart was empty; refusals are negative, so the two cannot be confused.
    return copiadas;
}

}  // namespace

// Makes both procedures available under their registered names; it has to run before either is
// looked up in the registry.
void registraProcedimientosMenu() {
    auto &r = db::ProcedureRegistry::instance();
    r.add(QStringLiteral("stpAltaConceptoPres"),
          {textoCentralMenu("pNomConceptoPres"), textoCentralMenu("pNomConceptoFijoPres"),
           textoCentralMenu("pTipoMovimiento"), textoCentralMenu("pUsuario")},
          altaConceptoPres);
    // The procedure reads its parameters by name, so the branch standing before the company here
    // does not affect it.
    r.add(QStringLiteral("stpTraspasoCatalogoPredefinido"),
          {{QStringLiteral("pIDSucursal"), ParamKind::Int64}, {QStringLiteral("pIDEmpresa"), ParamKind::Int64}},
          traspasoCatalogoPredefinido);
}

}  // namespace qv::procedures
