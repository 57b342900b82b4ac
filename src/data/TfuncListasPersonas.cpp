// Lists of payees and people (beneficiaries, sellers, drivers), places
// (states, countries), the months, and the nóminas and entry periods that
// still have a balance to pay.

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncListas.h"

using namespace qv::listas;

namespace {

// First entry of the lists that prompt for a choice. It is ordinary text in the list, so a row
// index is one more than the record's place in the query result.
const QString SeleccioneListasPersonas = QStringLiteral("[Seleccione]");

// Builds a new set on every call, so a caller can append its own values without touching
// another's. The names must match the :idempresa and :idsucursal placeholders in each query that
// receives them.
Valores empresaSucursalListasPersonas() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
            {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal}};
}

// One-column list: `resto` is the SQL from FROM onwards and `primera` the entry ahead of the rows,
// blank if empty. `columna` and `resto` are SQL text, so they come from literals here, and
// whatever a caller supplies travels in `valores`.
void llenaUna(Lista &lista, const QString &primera, const char *columna, const QString &resto,
              const Valores &valores = {}) {
    ListasParalelas grupo({{lista, primera}});
    llenaColumnas(func->Conexion(), grupo, {{columna}}, resto, valores);
    grupo.publica(0);
}

}  // namespace

void Tfunc::LlenaBeneficiarios(Lst &beneficiarios, const QString &estadoRegistro) {
    Valores valores = empresaSucursalListasPersonas();
    valores.emplace_back(QStringLiteral("estado"), estadoRegistro);
    llenaUna(beneficiarios, QString(), "nombeneficiario",
             QStringLiteral("FROM vista_beneficiarios WHERE estadoregistro = :estado AND idempresa = :idempresa "
                            "AND idsucursal = :idsucursal ORDER BY nombeneficiario"),
             valores);
}

void Tfunc::LlenaVendedores(Lst &vendedores, const QString &estadoRegistro) {
    Valores valores = empresaSucursalListasPersonas();
    valores.emplace_back(QStringLiteral("estado"), estadoRegistro);
    llenaUna(vendedores, SeleccioneListasPersonas, "nomvendedor",
             QStringLiteral("FROM vista_vendedores_datos_completos WHERE estadoregistro = :estado "
                            "AND idempresa = :idempresa AND idsucursal = :idsucursal ORDER BY nomvendedor"),
             valores);
}

// Fills three parallel lists, where one index means the same driver in all of them. The columns
// must therefore keep the order of the group's members: idchofer, numchofer, nomchofer.
void Tfunc::LlenaChoferes(Lst &id, Lst &numero, Lst &nombre, const QString &estadoRegistro) {
    Valores valores = empresaSucursalListasPersonas();
    QString resto = QStringLiteral(
        "FROM vista_choferes_datos_completos WHERE idempresa = :idempresa "
        "AND idsucursal = :idsucursal");
    // The clause and its bound value are added together or not at all, so the query never has a
    // placeholder without a value or the reverse.
    if (!esTodos(estadoRegistro)) {
        resto += QStringLiteral(" AND estadoregistro = :estado");
        valores.emplace_back(QStringLiteral("estado"), estadoRegistro);
    }
    // Comes last because the optional state condition has to stay inside the WHERE clause.
    resto += QStringLiteral(" ORDER BY nomchofer");
    ListasParalelas grupo({{id, QString()}, {numero, QString()}, {nombre, SeleccioneListasPersonas}});
    llenaColumnas(Conexion(), grupo, {{"idchofer"}, {"numchofer"}, {"nomchofer"}}, resto, valores);
    grupo.publicaEn(0, {0, 1, 2});
}

void Tfunc::LlenaEntidadesFederativas(Lst &entidades) {
    llenaUna(entidades, SeleccioneListasPersonas, "nomentidadfederativa",
             QStringLiteral("FROM vista_entidades_federativas ORDER BY nomentidadfederativa"));
}

void Tfunc::LlenaPaises(Lst &paises) {
    llenaUna(paises, SeleccioneListasPersonas, "nompais", QStringLiteral("FROM vista_paises ORDER BY nompais"));
}

void Tfunc::LlenaMeses(Lst &meses) {
    ListasParalelas grupo({{meses, SeleccioneListasPersonas}});
    // No query runs here, so the group is cleared by hand, a step the other members leave to the
    // filling helpers. Without it the months would be added to what the list already held.
    grupo.limpia();
    // With the prompt at index 0, month m lands at index m: month 12 is entry 12 of 13.
    for (int m = 1; m <= 12; ++m) grupo.agrega({NombreMes(m)});
    grupo.publica(0);
}

void Tfunc::LlenaNominasPorPagar(const QString &tipoNomina, Lst &periodos, Lst &ids) {
    // Special nóminas with a balance are offered whatever ordinary type is asked.
    Valores valores = empresaSucursalListasPersonas();
    valores.emplace_back(QStringLiteral("tipo"), tipoNomina);
    // Neither list gets a first entry, so index 0 is already a real nómina. An empty result leaves
    // both lists empty.
    ListasParalelas grupo({{periodos}, {ids}});
    llena(
        Conexion(), grupo,
        QStringLiteral("SELECT idnomina, nomperiodo FROM vista_nominas_datos_principales "
                       "WHERE idempresa = :idempresa AND idsucursal = :idsucursal AND ejercicio >= 2008 "
                       "AND tiponomina IN (:tipo, 'Participación de Utilidades', 'PTU', 'Mes', 'Aguinaldo', "
                       "'Gratificación', 'Semana Asimilados', 'Finiquito') AND estadoregistro = 'Pendiente de pago' "
                       "AND saldoapagar > 0 ORDER BY ejercicio, mes, tiponomina, numperiodo"),
        valores,
        [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
            // Values go in by the order of the group, period name and then id, which is not the
            // order of the SELECT. Swapping them would put ids in the visible list.
            fila << texto(q, QStringLiteral("nomperiodo")) << texto(q, QStringLiteral("idnomina"));
        },
        Limpieza::DespuesDeAbrir);
    grupo.publica(-1, -1);
}

// Makes one entry for each póliza with a balance, not for each period: two such pólizas of the
// same month give the same text twice.
void Tfunc::LlenaPeriodosPolizasPorPagar(const QString &tipoPoliza, Lst &periodos) {
    Valores valores = empresaSucursalListasPersonas();
    valores.emplace_back(QStringLiteral("tipo"), tipoPoliza);
    ListasParalelas grupo({{periodos, std::nullopt}});
    llena(
        Conexion(), grupo,
        QStringLiteral("SELECT ejercicio, mes FROM vista_polizas WHERE idempresa = :idempresa "
                       "AND idsucursal = :idsucursal AND tipopoliza = :tipo AND saldoapagar > 0 "
                       "ORDER BY ejercicio, mes, numpoliza"),
        valores,
        [](const qv::db::Query &q, ListasParalelas::Fila &fila) {
            // The month is read as an integer, so it carries no leading zero: year 2024 and month
            // 3 give "2024 - 3". Code that takes the text apart must expect one or two digits
            // after the dash.
            fila << texto(q, QStringLiteral("ejercicio")) + QStringLiteral(" - ") +
                        QString::number(q.field(QStringLiteral("mes")).asInteger());
        },
        Limpieza::DespuesDeAbrir);
    grupo.publica(-1, -1);
}
