// Lists of the freight catalogues: trucks, permit holders, cities,
// fractions, handling services, charge types, pick-up and delivery types
// and load reports.

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncListas.h"

using namespace qv::listas;

namespace {

const QString SeleccioneListasFletes = QStringLiteral("[Seleccione]");
const QString CeroListasFletes = QStringLiteral("0");

// A list of one catalogue column with "[Seleccione]" first.
void llenaSimple(Lista &lista, const char *columna, const QString &resto, const Valores &valores = {},
                 Limpieza limpieza = Limpieza::AntesDeAbrir) {
    ListasParalelas grupo({{lista, SeleccioneListasFletes}});
    const QString col = QString::fromLatin1(columna);
    llena(
        func->Conexion(), grupo, QStringLiteral("SELECT ") + col + u' ' + resto, valores,
        [&](const qv::db::Query &q, ListasParalelas::Fila &fila) { fila << texto(q, col); }, limpieza);
    grupo.publica(0);
}

// The login company: trucks, permit holders and pick-up places are one
// company's, and a list never offers another company's.
Valores empresa() {
    return {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}};
}

// The login branch too: trucks, permit holders and pick-up and delivery
// kinds are numbered within their company and branch, so another branch's
// number 1 is another record.
Valores sucursal() {
    Valores v = empresa();
    v.emplace_back(QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal);
    return v;
}

// The branch's rows of a record state; "TODOS" (any case, blanks around)
// lists every state.  An empty state is a state like any other.
void llenaPorEstado(Lista &lista, const char *columna, const char *fuente, const QString &estado) {
    Valores valores = sucursal();
    QString resto = QStringLiteral("FROM ") + QString::fromLatin1(fuente) +
                    QStringLiteral(" WHERE idempresa = :idempresa AND idsucursal = :idsucursal");
    if (estado.trimmed().toUpper() != QLatin1String("TODOS")) {
        resto += QStringLiteral(" AND estadoregistro = :estado");
        valores.emplace_back(QStringLiteral("estado"), estado);
    }
    resto += QStringLiteral(" ORDER BY ") + QString::fromLatin1(columna);
    llenaSimple(lista, columna, resto, valores, Limpieza::DespuesDeAbrir);
}

// The pick-up or delivery places of one kind of the login company.
Valores recolecciones(const QString &tipo) {
    Valores v = sucursal();
    v.emplace_back(QStringLiteral("tipo"), tipo);
    return v;
}

}  // namespace

void Tfunc::LlenaCamiones(Lst &camiones, const QString &estadoRegistro) {
    llenaPorEstado(camiones, "numcamion", "vista_camiones_datos_completos", estadoRegistro);
}

void Tfunc::LlenaPermisionarios(Lst &permisionarios, const QString &estadoRegistro) {
    llenaPorEstado(permisionarios, "cvepermisionario", "vista_permisionarios", estadoRegistro);
}

void Tfunc::LlenaCiudades(Lst &id, Lst &clave, Lst &nombre) {
    ListasParalelas grupo({{id, CeroListasFletes}, {clave, SeleccioneListasFletes}, {nombre, SeleccioneListasFletes}});
    // The login company's cities only, as every lookup of a city by its key.
    llenaColumnas(Conexion(), grupo, {{"idciudad"}, {"claveciudad"}, {"nomciudad"}},
                  QStringLiteral("FROM vista_ciudades WHERE idempresa = :idempresa ORDER BY claveciudad"), empresa());
    // The waybill takes "Agregar ciudad" as the request to add a city.
    grupo.agrega({CeroListasFletes, QStringLiteral("Agregar ciudad"), QString()});
    grupo.publicaEn(0, {1, 2});
}

void Tfunc::LlenaFracciones(Lst &fracciones) {
    llenaSimple(fracciones, "numfraccion", QStringLiteral("FROM \"fracciones clase\" ORDER BY numfraccion"));
}

void Tfunc::LlenaManiobras(Lst &maniobras) {
    llenaSimple(maniobras, "nummaniobra", QStringLiteral("FROM vista_maniobras ORDER BY nummaniobra"));
}

void Tfunc::LlenaTiposCobro(Lst &tipos) {
    llenaSimple(tipos, "numtipocobro", QStringLiteral("FROM vista_tipos_cobro ORDER BY numtipocobro"));
}

void Tfunc::LlenaTiposCobroID(Lst &nombre, Lst &id) {
    ListasParalelas grupo({{nombre, SeleccioneListasFletes}, {id, CeroListasFletes}});
    llenaColumnas(Conexion(), grupo, {{"nomtipocobro"}, {"idtipocobro"}},
                  QStringLiteral("FROM vista_tipos_cobro ORDER BY nomtipocobro"), {});
    grupo.publica(0);
}

void Tfunc::LlenaRecoleccionEntrega(const QString &tipoRecoleccion, Lst &numeros) {
    ListasParalelas grupo({{numeros, SeleccioneListasFletes}});
    llenaColumnas(Conexion(), grupo, {{"numrecoleccion"}},
                  QStringLiteral("FROM vista_tipos_recoleccion_entrega WHERE tiporecoleccion = :tipo "
                                 "AND idempresa = :idempresa AND idsucursal = :idsucursal ORDER BY idrecoleccion"),
                  recolecciones(tipoRecoleccion));
    grupo.agrega({QStringLiteral("Agregar...")});
    grupo.publica(0);
}

void Tfunc::LlenaRecoleccionEntregaID(const QString &tipoRecoleccion, Lst &nombre, Lst &id) {
    ListasParalelas grupo({{nombre, SeleccioneListasFletes}, {id, CeroListasFletes}});
    llenaColumnas(Conexion(), grupo, {{"recoleccion"}, {"idrecoleccion"}},
                  QStringLiteral("FROM vista_tipos_recoleccion_entrega WHERE tiporecoleccion = :tipo "
                                 "AND idempresa = :idempresa AND idsucursal = :idsucursal ORDER BY idrecoleccion"),
                  recolecciones(tipoRecoleccion));
    grupo.publica(0);
}

void Tfunc::LlenaInformesCarga(Lst &informes) {
    llenaSimple(informes, "numinforme",
                QStringLiteral("FROM (SELECT DISTINCT numinforme FROM \"informe carga\" WHERE idempresa = :idempresa "
                               "AND idsucursal = :idsucursal) i ORDER BY numinforme"),
                {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                 {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal}});
}
