// The import types a company key lists, their templates and the check of a
// loaded workbook's titles against them.
#include "import/TiposArchivo.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::importacion;

// Checks how a company key selects the list of import types, how a type and the quilmer flag
// select a template of column titles, and how a workbook's titles are held against that template.
// The three build on each other: a name from the list is the key to its template, and the title
// check compares with that same template. The lists are compared entry by entry, so their order
// counts as much as their content.
const QStringList kGeneral = Textos({"[Seleccione]",
                                     "CATCP Municipio",
                                     "CATCP CodigosPostales",
                                     "Fracción Arancelaria",
                                     "Catálogo de Productos y Servicios",
                                     "Alta Producto Clave",
                                     "División",
                                     "Grupo",
                                     "Clase",
                                     "Clientes",
                                     "Clientes Vendedores",
                                     "Proveedores",
                                     "Vendedores",
                                     "Facturas (Ventas)",
                                     "Ventas Modificar Cliente",
                                     "Cancelar facturas",
                                     "Notas",
                                     "Compras",
                                     "Recibos",
                                     "Depósitos",
                                     "Cheques",
                                     "Productos",
                                     "Productos precios",
                                     "Obtener nombres",
                                     "Obtener Info Facturas",
                                     "Agregar sucursales de compras"});
// Expected after the general list, not mixed into it, so a new freight type goes here and not in
// kGeneral.
const QStringList kFletes =
    Textos({"Ciudades", "Tarifas Recolección y Entrega", "Tipos Recolección y Entrega", "Fracciones",
            "Tarifas Fracciones", "Permisionarios", "Choferes", "Camiones", "Informe de Carga",
            "Informe de Carga Detalles", "Guías", "Facturas Transportes", "Facturas Transportes Detalles"});

TEST(TiposArchivo, ListPerCompanyKey) {
    const QStringList quilmer = Textos({"[Seleccione]", "Clientes", "Facturas (Ventas)", "Proveedores", "Compras",
                                        "Notas", "Tab Prov 1", "Tab Prov 2"});
    // Keys match without regard to case or outer blanks, but only as a whole: "TRANSPORTES DEL
    // NORTE" begins like a freight key and still gets the general list. An empty key gets it too.
    const struct {
        const char *clave;
        QStringList esperada;
    } casos[] = {
        {"DEMO", kGeneral},
        {"", kGeneral},
        {"QUILMER", quilmer},
        {" quilmer ", quilmer},
        {"VAZID", kGeneral + QStringList{QStringLiteral("Remisiones")}},
        {"rezeve", kGeneral + QStringList{QStringLiteral("Remisiones")}},
        {"TRANSPORTES", kGeneral + kFletes},
        {"FLETERA", kGeneral + kFletes},
        {"AUTOTRANSPORTES", kGeneral + kFletes},
        {"TRANSPORTE", kGeneral + kFletes},
        {"TRANSPORTES DEL NORTE", kGeneral},
    };
    for (const auto &c : casos) {
        // Names the key in a failure, since the cases share one assertion.
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(TiposArchivo(QString::fromUtf8(c.clave)), c.esperada);
    }
}

TEST(TiposArchivo, TemplatesByTypeAndVariant) {
    // The flag changes the customers' layout from 24 columns to 16 but leaves purchases at 17. A
    // type with 0 columns has no template, and its titles are null.
    const struct {
        const char *tipo;
        bool quilmer;
        int columnas;
        const char *primera, *ultima;
    } casos[] = {
        {"Catálogo de Productos y Servicios", false, 2, "CLAVE", "DESCRIPCION"},
        {"Fracción Arancelaria", false, 3, "CLAVE FRACCION", "CLAVE UNIDAD ADUANA"},
        {"Clientes", false, 24, "TIPO CLIENTE", "CVE REGIMEN"},
        {"Clientes", true, 16, "CLAVE", "TELÉFONO"},
        {"Proveedores", false, 18, "TIPO PROVEEDOR", "TIENE SUCURSALES?"},
        {"Compras", false, 17, "TIPO", "RFC PROVEEDOR"},
        {"Compras", true, 17, "TIPO", "RFC PROVEEDOR"},
        {"Guías", false, 42, "No. GUIA", "TIPO CAMBIO"},
        {"Facturas Transportes", false, 40, "No. GUIA", "ES CANCELADA"},
        {"Vendedores", false, 22, "NUM VENDEDOR", "FECHA"},
        {"Productos", false, 13, "TIPO PRODUCTO", "CLAVE UNIDAD SAT"},
        {"Clientes Vendedores", false, 0, nullptr, nullptr},
        {"Recibos", false, 0, nullptr, nullptr},
        {"[Seleccione]", false, 0, nullptr, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const QStringList p = Plantilla(QString::fromUtf8(c.tipo), c.quilmer);
        // Ends the whole test on a wrong size, so first and last are never asked of a list that
        // came back empty by mistake.
        ASSERT_EQ(p.size(), c.columnas);
        // Must come before the title checks: the list is empty and the expected titles are null
        // pointers.
        if (!c.columnas) continue;
        EXPECT_EQ(p.first(), QString::fromUtf8(c.primera));
        EXPECT_EQ(p.last(), QString::fromUtf8(c.ultima));
    }
    // The twelfth title of the waybills ends in a tab, as the layout has it.
    EXPECT_EQ(Plantilla(QStringLiteral("Guías"), false)[11], QStringLiteral("Cve ENTREGA\t"));
}

TEST(TiposArchivo, TitleCheckNamesTheFirstWrongColumn) {
    const QString tipo = QStringLiteral("División");
    // Extra columns on the right are accepted, and case and outer blanks are ignored. With the
    // first and third titles swapped, only the first wrong one, "A", is named. A missing title
    // counts as wrong at its own place: two titles out of three give "C", none gives "A".
    const struct {
        QStringList titulos;
        const char *columna;  // nullptr: accepted
    } casos[] = {
        {Textos({"CLAVE", "DESCRIPCION", "TIPO"}), nullptr},
        {Textos({" clave ", "Descripcion", "tipo", "NOTAS"}), nullptr},
        {Textos({"CLAVE", "NOMBRE", "TIPO"}), "B"},
        {Textos({"TIPO", "DESCRIPCION", "CLAVE"}), "A"},
        {Textos({"CLAVE", "DESCRIPCION"}), "C"},
        {{}, "A"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulos.join(u',').toStdString());
        const QString m = RevisaTitulos(c.titulos, tipo, false);
        // An empty message means the titles were accepted, so there is no column letter to look
        // for.
        if (!c.columna) {
            EXPECT_TRUE(m.isEmpty()) << m.toStdString();
            continue;
        }
        EXPECT_TRUE(
            m.startsWith(QStringLiteral("El título de la columna %1 del archivo").arg(QLatin1String(c.columna))))
            << m.toStdString();
        // The message must also tell the user that nothing was imported.
        EXPECT_TRUE(m.contains(QStringLiteral("no se importó nada"))) << m.toStdString();
    }
    // A type without a template takes any titles.
    EXPECT_TRUE(RevisaTitulos(Textos({"X"}), QStringLiteral("Clientes Vendedores"), false).isEmpty());
    // Columns count from 1. Past 26 a second letter starts, so 27 is "AA" and 41 is "AO", as 41 -
    // 26 = 15 and O is the fifteenth letter. The 42-column waybill layout reaches that range.
    EXPECT_EQ(LetraColumna(1), QStringLiteral("A"));
    EXPECT_EQ(LetraColumna(26), QStringLiteral("Z"));
    EXPECT_EQ(LetraColumna(27), QStringLiteral("AA"));
    EXPECT_EQ(LetraColumna(41), QStringLiteral("AO"));
}

}  // namespace
