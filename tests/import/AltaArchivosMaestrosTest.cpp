// The import window's master and lookup types on the demo firm: customers
// and suppliers (general and QUILMER layouts) with their RFC register rows,
// vendors and their links, products with their keys and prices, names split
// in the grid, the working tables and the purchase branches of invoices.
#include "tests/import/AltaArchivosSoporte.h"
#include "tests/support/CfdiTestSupport.h"

#include "import/TiposArchivo.h"
#include "pickers/TfrmBusquedaClaveProdServ.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/sheet/LectorLibro.h"
#include "platform/ui/Espera.h"
#include "platform/ui/Modal.h"
#include "ui_TfrmBusquedaClaveProdServ.h"

#include <QProgressDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using qv::test::AltaArchivos;
using qv::test::cliente;
using qv::test::kClientes;
namespace db = qv::db;

// Customers of the general layout: each with its subaccount and RFC register
// row, a "Moral" RFC stored behind a blank, a row without number passed
// over; vendors and the customer-vendor links, a failed link not stopping
// the next one.
TEST_F(AltaArchivos, CustomersVendorsAndLinksLand) {
    // Window helpers run in a fixed order: abre() opens the window held in w, eligeTipo() picks
    // the type and with it the grid's layout, carga() puts the sheet in the grid and guarda()
    // saves it. The checks then read the tables, the error list through errores() and the messages
    // gathered in dlg.
    abre();
    eligeTipo(QStringLiteral("Clientes"));
    EXPECT_EQ(w->Archivo()->columnCount(), 25);
    // Three rows for three outcomes: 801 with a 13-character RFC, one whose number cell is blank,
    // and 802 with a 12-character RFC. The blank-number row sits between the others, so 802
    // landing also shows that passing over a row does not end the run.
    carga(libro(QStringLiteral("clientes.xlsx"), kClientes,
                {cliente("801", "GOMJ800101AB1", "Física", "JUAN GOMEZ MORA"),
                 cliente("", "XXX010101AB1", "Moral", "SIN NUMERO SA"),
                 cliente("802", "CGO010101AB1", "Moral", "COMERCIAL DEL GOLFO SA")}));
    guarda();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(clientes(801), 1);
    EXPECT_EQ(clientes(802), 1);
    // The passed-over row leaves no RFC register row either, and since errores() was empty above
    // it is not reported as a rejected row.
    EXPECT_EQ(rfcs("XXX010101AB1"), 0);
    // The blank brings the 12 characters of CGO010101AB1 up to 13, the length of a natural
    // person's RFC such as GOMJ800101AB1. A query on clientes.rfc for such a customer has to
    // include that blank.
    EXPECT_EQ(texto(QStringLiteral("SELECT rfc FROM clientes WHERE numcliente = 802 AND idempresa = 1")),
              QStringLiteral(" CGO010101AB1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT r.rfc FROM clientes c JOIN rfc r ON r.idrfc = c.idrfc WHERE c.numcliente = "
                                   "801 AND c.idempresa = 1")),
              QStringLiteral("GOMJ800101AB1"));
    // A missing or null subaccount id would read as 0 here, so the greater-than-zero check is what
    // proves the subaccount was made and tied to the customer.
    EXPECT_GT(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE numcliente = 801 AND idempresa = 1")), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT localidad FROM clientes WHERE numcliente = 801 AND idempresa = 1")),
              QStringLiteral("CUAUHTEMOC"));
    // The value is compared as a number, so a leading zero as in 06600 plays no part in it.
    EXPECT_EQ(uno(QStringLiteral("SELECT codigopostal FROM clientes WHERE numcliente = 801 AND idempresa = 1")), 6600);

    // In this suite a Yes is set before a change of type on a window that already has a sheet
    // loaded; loading another sheet of the same type goes without one.
    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Vendedores"));
    // The cells are positional and must follow the headings that Plantilla gives for Vendedores,
    // so a cell added or dropped here shifts the ones after it into other columns.
    QStringList vendedor{"71",
                         "PEREZ",
                         "LUNA",
                         "ANA",
                         "ANA PEREZ LUNA",
                         "Física",
                         "PELA800101AB1",
                         "JUAREZ 5",
                         "5",
                         "",
                         "CENTRO",
                         "06600",
                         "CDMX",
                         "CDMX",
                         "MÉXICO",
                         "1",
                         "",
                         "Venta realizada",
                         "2.5",
                         "anaperez",
                         "secreta",
                         "15/06/2024"};
    carga(libro(QStringLiteral("vendedores.xlsx"), qv::importacion::Plantilla(QStringLiteral("Vendedores"), false),
                {vendedor}));
    guarda();
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM vendedores WHERE numvendedor = 71 AND esmatriz = 1 AND "
                                 "tienesucursales = 0")),
              1);

    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Clientes Vendedores"));
    // Customers 801 and 802 and vendor 71 come from the two sheets saved before, so this step
    // depends on their order. Customer 999 was never loaded, and it stands in the middle so that
    // the single error proves the row after it was still tried.
    carga(
        libro(QStringLiteral("enlaces.xlsx"), {"CLIENTE", "VENDEDOR"}, {{"801", "71"}, {"999", "71"}, {"802", "71"}}));
    // Clearing here drops the messages collected up to the load, so the count of one below belongs
    // to the save alone.
    dlg->clear();
    guarda();
    ASSERT_EQ(errores().size(), 1);
    EXPECT_TRUE(errores()[0].startsWith(QStringLiteral("999|71|"))) << errores()[0].toStdString();
    // For this type the exit button stays disabled while rejected rows are listed. That is not the
    // rule for all types: the purchase branches test ends with errors listed and the button
    // enabled.
    EXPECT_FALSE(w->ui->btnSalir->isEnabled());
    EXPECT_EQ(dlg->texts().size(), 1) << dialogos().toStdString();
}

// Suppliers of the general layout: a "moral" person of any case stores its
// RFC behind a blank, "sí" marks branches, each supplier with its RFC
// register row; a second supplier without branches under one RFC is refused
// with the master's words and ends the run.
TEST_F(AltaArchivos, SuppliersLandThroughTheMastersChecks) {
    // Builds one sheet row of 18 cells, varying just the number, RFC, person type, name and
    // branches mark. The grid shows 19 columns for it, one more than the sheet has; the same
    // offset of one appears in the other layouts.
    const auto proveedor = [](const char *numero, const char *rfc, const char *persona, const char *nombre,
                              const char *sucursales) {
        return QStringList{"Bienes",    numero,       rfc,         persona,  "",           "",
                           "",          nombre,       "HIDALGO 3", "CENTRO", "3",          "",
                           "MONTERREY", "NUEVO LEÓN", "MÉXICO",    "64000",  "8181818181", sucursales};
    };
    const auto cuenta = [&](int numero) {
        return uno(QStringLiteral("SELECT COUNT(*) AS n FROM proveedores WHERE numproveedor = :n AND idempresa = 1"),
                   {{"n", numero}});
    };
    abre();
    eligeTipo(QStringLiteral("Proveedores"));
    EXPECT_EQ(w->Archivo()->columnCount(), 19);
    // The order of the rows carries the test. 602 and 603 share LORM800101AB1 and neither has
    // branches, so 603 is refused once 602 is stored; 604 has nothing wrong with it and is missing
    // afterwards just because it comes after the refusal.
    carga(libro(QStringLiteral("proveedores.xlsx"), qv::importacion::Plantilla(QStringLiteral("Proveedores"), false),
                {proveedor("601", "PAC010101AB1", "moral", "PAPELERA DEL CENTRO SA", "sí"),
                 proveedor("602", "LORM800101AB1", "Física", "MARIA LOPEZ RUIZ", "no"),
                 proveedor("603", "LORM800101AB1", "Física", "MARIA LOPEZ RUIZ DOS", ""),
                 proveedor("604", "TAL010101AB1", "Moral", "TALLERES SA", "")}));
    dlg->clear();
    guarda();
    EXPECT_EQ(cuenta(601), 1);
    EXPECT_EQ(cuenta(602), 1);
    EXPECT_EQ(cuenta(603), 0);
    EXPECT_EQ(cuenta(604), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT rfc FROM proveedores WHERE numproveedor = 601 AND idempresa = 1")),
              QStringLiteral(" PAC010101AB1"));
    // The accented "sí" must be read as 1 and "no" as 0. A mark taken wrongly would also change
    // the outcome of the RFC check, since that check refuses a second supplier without branches.
    EXPECT_EQ(uno(QStringLiteral("SELECT tienesucursales FROM proveedores WHERE numproveedor = 601 AND idempresa = 1")),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT tienesucursales FROM proveedores WHERE numproveedor = 602 AND idempresa = 1")),
              0);
    EXPECT_EQ(rfcs("PAC010101AB1"), 1);
    // An error row is the supplier's type, number and name followed by the reason, joined with
    // bars. Comparing the whole list also proves that 604 was not reported, as it was never
    // reached.
    EXPECT_EQ(errores(), QStringList{QStringLiteral(
                             "Bienes|603|MARIA LOPEZ RUIZ DOS|Ya se encuentra un proveedor con el mismo RFC, "
                             "verifique")});
    // The run ended at the refused row: no closing step.
    EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
}

// Products with their SAT keys and first price as one record: a price of 0
// writes none, an unknown SAT key or unit refuses the row with nothing of
// it and the run goes on; then prices added by key, two products of one
// key told apart by their description.
TEST_F(AltaArchivos, ProductsWithTheirKeysAndFirstPriceThenPrices) {
    // The SAT key is added before the sheet is saved because most product rows below refer to it;
    // the assertion stops the test here instead of letting those rows fail one by one with a less
    // clear cause.
    ASSERT_GT(f().AltaCatalogoProdServ(QStringLiteral("99999951"), QStringLiteral("Clave de productos")), 0);
    // MIN settles on one id if several units carry the key H87. With no such unit it gives null,
    // which reads as 0 and is caught by the assertion below.
    const qint64 idPieza =
        uno(QStringLiteral("SELECT MIN(idcatclaveunidad) AS id FROM \"cat claveunidad\" WHERE "
                           "claveunidad = 'H87'"));
    ASSERT_GT(idPieza, 0);
    // The arguments are in reading order, not in sheet order: the price goes to the ninth cell,
    // the SAT key to the twelfth and the unit key to the thirteenth. The unit's name is blank
    // unless a row passes one, as 9004 does.
    const auto producto = [](const char *numero, const char *clave, const char *desc, const char *precio,
                             const char *sat, const char *unidad, const char *nombreUnidad = "") {
        return QStringList{"Servicios", numero, clave, desc, "ACME", "FERRETERIA", nombreUnidad,
                           "",          precio, "",    "",   sat,    unidad};
    };
    // MIN returns one row even when no product matches, and its null reads as 0, so 0 means "not
    // stored" in the checks below. For P-DUP, held by several products, it gives the lowest id.
    const auto idDe = [&](const char *clave) {
        return uno(QStringLiteral("SELECT MIN(idproducto) AS id FROM productos WHERE claveproducto = :c AND "
                                  "idempresa = 1"),
                   {{"c", QString::fromLatin1(clave)}});
    };
    // Lists a product's prices in the order they were written, joined by commas. Amounts are
    // stored as integers scaled by 10,000, so 150.50 reads as 1505000, and a product without a
    // price gives an empty string.
    const auto precios = [&](qint64 id) {
        return filas(QStringLiteral(
                         "SELECT preciobase FROM \"productos precios\" WHERE idproducto = %1 ORDER BY idproductoprecio")
                         .arg(id));
    };
    abre();
    eligeTipo(QStringLiteral("Productos"));
    // celda() takes the column first and the row second, and row 0 holds the headings. The SAT key
    // is the twelfth cell of the sheet, index 11, yet sits in grid column 12 because the grid has
    // a column of its own at the left.
    EXPECT_EQ(w->Archivo()->celda(12, 0), QStringLiteral("CLAVE SAT"));
    // Each refused row is followed by good ones, so the run must survive both 9003 and 9004. The
    // three P-DUP products prepare the price sheet: description "Duplicado A" is carried by 9005
    // and 9007, "Duplicado B" by 9006 alone.
    carga(libro(QStringLiteral("productos.xlsx"), qv::importacion::Plantilla(QStringLiteral("Productos"), false),
                {producto("9001", "P-9001", "Producto uno", "150.50", "99999951", "H87"),
                 producto("9002", "P-9002", "Producto sin precio", "0", "99999951", "H87"),
                 producto("9003", "P-9003", "Clave SAT inexistente", "10", "88888888", "H87"),
                 producto("9004", "P-9004", "Unidad inexistente", "10", "99999951", "QQQ", "Cosa rara"),
                 producto("9005", "P-DUP", "Duplicado A", "", "99999951", "H87"),
                 producto("9006", "P-DUP", "Duplicado B", "", "99999951", "H87"),
                 producto("9007", "P-DUP", "Duplicado A", "", "99999951", "H87"),
                 producto("9008", "P-9008", "Producto por precio", "", "99999951", "H87")}));
    dlg->clear();
    guarda();
    const qint64 uno9001 = idDe("P-9001");
    ASSERT_GT(uno9001, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT idcatclaveunidad FROM productos WHERE idproducto = :i"), {{"i", uno9001}}),
              idPieza);
    EXPECT_EQ(
        uno(QStringLiteral("SELECT p.idcatalogoprodserv FROM productos p WHERE p.idproducto = :i"), {{"i", uno9001}}),
        uno(QStringLiteral("SELECT idcatalogoprodserv FROM \"cat claveprodserv\" WHERE claveprodserv = '99999951'")));
    EXPECT_EQ(precios(uno9001), QStringLiteral("1505000"));
    ASSERT_GT(idDe("P-9002"), 0);
    // A zero price still stores the product but adds no price row, so the later price sheet finds
    // P-9002 with none and its 20 becomes the one price listed.
    EXPECT_EQ(precios(idDe("P-9002")), QString());
    EXPECT_EQ(idDe("P-9003"), 0);
    EXPECT_EQ(idDe("P-9004"), 0);
    EXPECT_GT(idDe("P-DUP"), 0);
    // Two errors out of eight rows also show that a repeated product key is accepted: the three
    // P-DUP rows are not among the refused ones.
    ASSERT_EQ(errores().size(), 2) << errores().join(u'\n').toStdString();
    EXPECT_EQ(errores()[0], QStringLiteral("9003|P-9003|Clave SAT inexistente|La clave de producto o servicio del SAT "
                                           "'88888888' no está en el catálogo."));
    EXPECT_TRUE(errores()[1].startsWith(QStringLiteral("9004|P-9004|Unidad inexistente|")))
        << errores()[1].toStdString();
    EXPECT_FALSE(w->ui->btnSalir->isEnabled());

    // The error list is emptied with its own button before moving on, as the save has left errors
    // listed and the exit button disabled.
    QTest::mouseClick(w->ui->btnLimpiaErrores, Qt::LeftButton);
    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Productos precios"));
    // Four lookups by key are tried: P-9002 matches one product by key alone; P-DUP with
    // "Duplicado B" matches one by description; "Duplicado A" matches two and "Otro" none, so
    // neither gets a price; NO-EXISTE is no product's key.
    carga(libro(QStringLiteral("precios.xlsx"),
                {"CLAVE", "PRECIO", "FAMILIA", "MARCA_PRODUCTO", "UNIDAD", "DESCRIPCION"},
                {{"P-9002", "20", "", "", "", ""},
                 {"P-DUP", "30", "", "ACME", "", "Duplicado B"},
                 {"P-DUP", "31", "", "ACME", "", "Duplicado A"},
                 {"P-DUP", "32", "", "ACME", "", "Otro"},
                 {"NO-EXISTE", "5", "", "", "", ""}}));
    dlg->clear();
    guarda();
    EXPECT_EQ(precios(idDe("P-9002")), QStringLiteral("200000"));
    const qint64 dupB =
        uno(QStringLiteral("SELECT idproducto FROM productos WHERE claveproducto = 'P-DUP' AND "
                           "descripcion = 'Duplicado B'"));
    // With P-DUP shared by three products, the 30 must reach the one described as "Duplicado B"
    // and appear once, so the exact list 300000 also rules out 31 or 32 landing on it.
    EXPECT_EQ(precios(dupB), QStringLiteral("300000"));
    ASSERT_EQ(errores().size(), 3) << errores().join(u'\n').toStdString();
    EXPECT_TRUE(errores()[1].startsWith(QStringLiteral("P-DUP|ACME|Otro|No se encontró")))
        << errores()[1].toStdString();
    // Errors keep the sheet's order, so the ambiguous row comes first, ahead of the two that found
    // no product. Its columns are key, brand and description, then the reason.
    EXPECT_EQ(errores()[0],
              QStringLiteral("P-DUP|ACME|Duplicado A|Hay mas de un producto con esas características, no se le "
                             "registró el precio"));
    EXPECT_TRUE(errores()[2].startsWith(QStringLiteral("NO-EXISTE|||No se encontró"))) << errores()[2].toStdString();

    // This sheet is loaded without changing the type, hence no answer beforehand. P-9008 had a
    // blank price cell in the product sheet, so its list must hold just this price: 160 becomes
    // 1600000.
    carga(libro(QStringLiteral("precios2.xlsx"),
                {"CLAVE", "PRECIO", "FAMILIA", "MARCA_PRODUCTO", "UNIDAD", "DESCRIPCION"},
                {{"P-9008", "160", "", "", "", ""}}));
    dlg->clear();
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Registro completo")) << errores().join(u'\n').toStdString();
    EXPECT_EQ(precios(idDe("P-9008")), QStringLiteral("1600000"));
}

// A QUILMER company's customers and suppliers: counter-sale rows passed
// over, the person type from the RFC's length, a long name spread over the
// three name fields, a number already registered listed without stopping
// the rest, and the suppliers' interior and exterior numbers from their own
// columns.
TEST_F(AltaArchivos, QuilmerCustomersAndSuppliers) {
    // The company key is set before the window opens, and the number of types offered and the
    // column count checked next are those of this company. The same sheet type has 25 columns in
    // the general layout and 17 here.
    dbm().ClaveEmpresa = QStringLiteral("QUILMER");
    // The name is 45 + 1 + 45 + 1 + 28 = 120 characters long, with blanks exactly where the parts
    // meet, so each part can be told by its letter after the split: 45 A's, 45 B's and 28 C's.
    const QString largo = QString(45, u'A') + u' ' + QString(45, u'B') + u' ' + QString(28, u'C');
    // This local lambda hides the general layout's cliente() helper, whose rows have another order
    // of cells. The interior number "B" and the exterior number "12" stand side by side here, so
    // the checks below would catch a swap.
    const auto cliente = [](const QString &numero, const QString &nombre, const QString &rfc) {
        return QStringList{numero,  "A",           nombre,    rfc,       "MORELOS 1", "B",        "12", "CENTRO",
                           "44100", "GUADALAJARA", "ZAPOPAN", "JALISCO", "MÉXICO",    "MEXICANA", "",   ""};
    };
    abre();
    EXPECT_EQ(w->ui->cbxTipoArchivo->count(), 8);
    eligeTipo(QStringLiteral("Clientes"));
    EXPECT_EQ(w->Archivo()->columnCount(), 17);
    // The RFC lengths drive the cases: 12 characters for 951 means Moral, 13 for 953 means Física,
    // and the 10 of CORTO12345 fit neither, so 952 is stored as Física under the generic RFC. The
    // repeated 951 comes before 953 to show that the run goes on after it.
    carga(libro(QStringLiteral("quilmer.xlsx"), qv::importacion::Plantilla(QStringLiteral("Clientes"), true),
                {cliente("MOSTR", "MOSTRADOR", "XAXX010101000"), cliente("951", "ABARROTES LA ESQUINA", "ALE010101AB1"),
                 cliente("952", largo, "CORTO12345"), cliente("951", "OTRO NOMBRE", "ONO010101AB1"),
                 cliente("953", "LUIS PEREZ", "PELU800101AB1")}));
    dlg->clear();
    guarda();
    // A column name cannot be a bound parameter, so it is put into the SQL text from the literals
    // used below, while the customer number is bound.
    const auto campo = [&](const char *columna, int numero) {
        return texto(QStringLiteral("SELECT %1 FROM clientes WHERE numcliente = :n AND idempresa = 1")
                         .arg(QLatin1String(columna)),
                     {{"n", numero}});
    };
    // The counter-sale row has MOSTR where a number belongs, so its absence is checked by name and
    // not by number.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE nomcliente = 'MOSTRADOR'")), 0);
    EXPECT_EQ(campo("rfc", 951), QStringLiteral(" ALE010101AB1"));
    EXPECT_EQ(campo("tipopersona", 951), QStringLiteral("Moral"));
    EXPECT_EQ(campo("nomcliente", 951), QStringLiteral("ABARROTES LA ESQUINA"));
    EXPECT_EQ(campo("rfc", 952), QStringLiteral("XAXX010101000"));
    EXPECT_EQ(campo("tipopersona", 952), QStringLiteral("Física"));
    EXPECT_EQ(campo("paterno", 952), QString(45, u'A'));
    EXPECT_EQ(campo("materno", 952), QString(45, u'B'));
    EXPECT_EQ(campo("nombre", 952), QString(28, u'C'));
    // The split fills three fields without shortening the full name, which is kept whole at its
    // 120 characters, blanks included.
    EXPECT_EQ(campo("nomcliente", 952), largo);
    EXPECT_EQ(campo("numinterior", 951), QStringLiteral("B"));
    EXPECT_EQ(campo("numexterior", 951), QStringLiteral("12"));
    EXPECT_EQ(campo("localidad", 951), QStringLiteral("ZAPOPAN"));
    EXPECT_EQ(campo("delegacion", 951), QStringLiteral("GUADALAJARA"));
    EXPECT_EQ(campo("tipopersona", 953), QStringLiteral("Física"));
    ASSERT_EQ(errores().size(), 1) << errores().join(u'\n').toStdString();
    EXPECT_EQ(errores()[0], QStringLiteral("Cliente|951|OTRO NOMBRE|Ya se encuentra registrado el cliente número 951, "
                                           "no se registró."));
    EXPECT_FALSE(w->ui->btnSalir->isEnabled());

    QTest::mouseClick(w->ui->btnLimpiaErrores, Qt::LeftButton);
    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Proveedores"));
    // In this layout the interior number is the fifth cell and the exterior number the seventh,
    // with the RFC between them, unlike the customers' layout where both are adjacent. The values
    // carry INT and EXT so that a mix-up shows in the stored text.
    const auto proveedor = [](const char *numero, const char *nombre, const char *rfc) {
        return QStringList{numero,   "A",     nombre,        "JUAREZ 8", "INT 2",   rfc,   "EXT 9",    "", "",
                           "CENTRO", "44100", "GUADALAJARA", "ZAPOPAN",  "JALISCO", "MEX", "MEXICANA", ""};
    };
    // The repeated 961 stands before 962, so 962 being stored shows that this layout carries on
    // after a refused supplier, where the general layout ends its run.
    carga(libro(QStringLiteral("quilmerp.xlsx"), qv::importacion::Plantilla(QStringLiteral("Proveedores"), true),
                {proveedor("961", "FERRETERA DEL BAJIO", "FBA010101AB1"), proveedor("961", "REPETIDO", "REP010101AB1"),
                 proveedor("962", "JUANA RUIZ", "RUJU800101AB1")}));
    guarda();
    const auto prov = [&](const char *columna, int numero) {
        return texto(QStringLiteral("SELECT %1 FROM proveedores WHERE numproveedor = :n AND idempresa = 1")
                         .arg(QLatin1String(columna)),
                     {{"n", numero}});
    };
    EXPECT_EQ(prov("numinterior", 961), QStringLiteral("INT 2"));
    EXPECT_EQ(prov("numexterior", 961), QStringLiteral("EXT 9"));
    // The row has no cell for the supplier's type, so "Bienes" is a value the import supplies by
    // itself; it also heads the error row below.
    EXPECT_EQ(prov("tipoproveedor", 961), QStringLiteral("Bienes"));
    EXPECT_EQ(prov("rfc", 961), QStringLiteral(" FBA010101AB1"));
    EXPECT_EQ(prov("tipopersona", 962), QStringLiteral("Física"));
    ASSERT_EQ(errores().size(), 1) << errores().join(u'\n').toStdString();
    EXPECT_TRUE(errores()[0].startsWith(QStringLiteral("Bienes|961|REPETIDO|"))) << errores()[0].toStdString();
}

// Names split in the grid itself, and the QUILMER working tables loaded
// row by row (blank rows too); a cell that is no amount stops the load there
// with the rows before it kept.
TEST_F(AltaArchivos, NamesSplitAndWorkingTablesLoaded) {
    abre();
    eligeTipo(QStringLiteral("Obtener nombres"));
    // The full name is the fifth cell and the parts are worked out from the number of words. Row 3
    // arrives with X, Y and Z already in the part columns, to check that a split replaces what was
    // there.
    carga(libro(QStringLiteral("nombres.xlsx"), qv::importacion::Plantilla(QStringLiteral("Obtener nombres"), false),
                {{"1", "", "", "", "LUIS TAPIA VEGA"},
                 {"2", "", "", "", "ROSA ELENA PAZ TAPIA"},
                 {"3", "X", "Y", "Z", "EVA VEGA"},
                 {"4", "", "", "", "CHER"}}));
    dlg->clear();
    guarda();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
    const ModeloArchivo *m = w->Archivo();
    // Gives the name first and then the two surnames, though the grid has the surnames in columns
    // 2 and 3 and the name in column 4.
    const auto partes = [m](int fila) { return QStringList{m->celda(4, fila), m->celda(2, fila), m->celda(3, fila)}; };
    EXPECT_EQ(partes(1), (QStringList{"LUIS", "TAPIA", "VEGA"}));
    // With four words the last two are the surnames and what precedes them is the name: "ROSA
    // ELENA PAZ TAPIA" gives "ROSA ELENA", "PAZ" and "TAPIA".
    EXPECT_EQ(partes(2), (QStringList{"ROSA ELENA", "PAZ", "TAPIA"}));
    // Two words fill the name alone and the old Y and Z are blanked; a single word, as in the next
    // row, fills none of the parts.
    EXPECT_EQ(partes(3), (QStringList{"EVA", "", ""}));
    EXPECT_EQ(partes(4), (QStringList{"", "", ""}));

    dbm().ClaveEmpresa = QStringLiteral("QUILMER");
    // The window is closed so that the next abre() builds one under the new company key. The model
    // pointer m and the lambda that captured it belong to the old window and must not be used from
    // here on.
    delete w.data();
    abre();
    eligeTipo(QStringLiteral("Tab Prov 1"));
    // The rows cover a full record, one with blank date and amounts, one entirely blank and one
    // whose subtotal is the word "mil". The bad cell is last, so what is stored can be compared as
    // exactly the rows before it.
    carga(libro(QStringLiteral("tab1.xlsx"), qv::importacion::Plantilla(QStringLiteral("Tab Prov 1"), true),
                {{"RAZON", "SUC 1", "F", "A1", "10", " ACME ", "ACM010101AB1", "Vigente", "15/06/2024", "100", "16",
                  "116.125", "UUID-1"},
                 {"RAZON", "SUC 1", "F", "A2", "11", "BETA", "BET010101AB1", "Vigente", "", "", "", "", ""},
                 {"", "", "", "", "", "", "", "", "", "", "", "", ""},
                 {"RAZON", "SUC 1", "F", "A4", "12", "GAMA", "GAM010101AB1", "Vigente", "15/06/2024", "mil", "0", "0",
                  "UUID-4"}}));
    dlg->clear();
    guarda();
    // Columns are joined by colons and rows by commas. Amounts are scaled by 10,000, so 116.125
    // reads as 1161250; blank amounts are stored as 0, the blanks around " ACME " are kept, and
    // the blank row appears as "::0:0:0:".
    EXPECT_EQ(filas(QStringLiteral("SELECT clave, nombre, subtotal, iva, total, uuid FROM \"a tabla1\" ORDER BY "
                                   "ida_tabla1")),
              QStringLiteral("A1: ACME :1000000:160000:1161250:UUID-1,A2:BETA:0:0:0:,::0:0:0:"));
    // A blank date cell is stored as 1 January 1900. The first ten characters are compared so that
    // a time after the date does not matter.
    EXPECT_EQ(texto(QStringLiteral("SELECT fecha FROM \"a tabla1\" WHERE clave = 'A2'")).left(10),
              QStringLiteral("1900-01-01"));
    // Rows are counted from the first one below the headings, and the column is named by its sheet
    // letter: "mil" is the tenth cell, hence J, in the fourth data row.
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La celda de la fila 4, columna J ('mil') no es un número válido. Se "
                                              "cargaron las filas anteriores."));

    dlg->answer(qv::ui::Answer::Yes);
    eligeTipo(QStringLiteral("Tab Prov 2"));
    // The same kind of table read from CSV: three data lines, the middle one with nothing but
    // commas. The last line leaves name and date handling to blanks and gives 2 as its amount,
    // which must be stored as 20000.
    carga(archivo(QStringLiteral("tab2.csv"),
                  "UUID,RFC RECEPTOR,NOMBRE "
                  "RECEPTOR,FECHA,MONTO\nU-1,AAA010101AAA,UNO,01/02/2024,10.5\n,,,,\nU-3,BBB010101BBB,TRES,,2\n"));
    // The blank row in between is a row of the working table too.
    ASSERT_EQ(w->Archivo()->rowCount(), 4);
    dlg->clear();
    guarda();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dialogos().toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT uuid, monto FROM \"a tabla2\" ORDER BY ida_tabla2")),
              QStringLiteral("U-1:105000,:0,U-3:20000"));
}

// Purchase branches set on invoices of the company by id and branch key; a
// branch not found, a row without id and an invoice of another company are
// listed, the other rows still updated.
TEST_F(AltaArchivos, PurchaseBranchesAssignedToInvoices) {
    // Takes the two lowest invoice ids of company 1; the first stays in the company and the second
    // is moved to another below. The assertion guards the indexing that follows.
    db::Query q(business(),
                QStringLiteral("SELECT idfactura FROM facturas WHERE idempresa = 1 ORDER BY idfactura LIMIT 2"));
    QList<qint64> facturas;
    for (q.open(); !q.eof(); q.next()) facturas << q.field(QStringLiteral("idfactura")).asInt64();
    q.close();
    ASSERT_EQ(facturas.size(), 2);
    exec(
        QStringLiteral("INSERT INTO \"sucursales compras\" (clavesucursalcomp, nomsucursalcomp) VALUES ('NTE', "
                       "'Norte')"));
    const qint64 norte =
        uno(QStringLiteral("SELECT idsucursalcomp FROM \"sucursales compras\" WHERE clavesucursalcomp = 'NTE'"));
    const qint64 ajena = facturas[1];
    // The move to company 2 happens after both ids were read, as the query above filters by
    // company 1 and would no longer return this invoice.
    exec(QStringLiteral("UPDATE facturas SET idempresa = 2 WHERE idfactura = :f"), {{"f", ajena}});
    const QString a = QString::number(facturas[0]), b = QString::number(ajena);
    abre();
    eligeTipo(QStringLiteral("Agregar sucursales de compras"));
    // Invoice a appears twice: first with the unknown branch SUR, which must fail, and last with
    // NTE, which must succeed. The good row is at the end so that its update proves the three
    // failures before it did not stop the run.
    carga(libro(QStringLiteral("sucursales.xlsx"), {"IDFACTURA", "SUCURSAL", "IDSUCURSAL"},
                {{a, "SUR", ""}, {"", "NTE", ""}, {b, "NTE", ""}, {a, "NTE", ""}}));
    dlg->clear();
    guarda();
    EXPECT_EQ(uno(QStringLiteral("SELECT idsucursalcomp FROM facturas WHERE idfactura = :f"), {{"f", facturas[0]}}),
              norte);
    // The other company's invoice must remain without a branch even though both its id and the
    // branch key exist; the helper reads an unset value as 0.
    EXPECT_EQ(uno(QStringLiteral("SELECT idsucursalcomp FROM facturas WHERE idfactura = :f"), {{"f", ajena}}), 0);
    // The third column is the branch id. It is 0 for the unknown branch and also for the row
    // without an invoice id, although NTE exists, while the other company's row already shows the
    // id found for NTE and fails at the invoice.
    EXPECT_EQ(
        errores(),
        (QStringList{a + QStringLiteral("|SUR|0|Errores al obtener los datos"),
                     QStringLiteral("|NTE|0|Errores al obtener los datos"),
                     b + QStringLiteral("|NTE|%1|No se encontró la factura %2 en la empresa").arg(norte).arg(b)}));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Hubo errores en el registro, verifique")});
    EXPECT_TRUE(w->ui->btnSalir->isEnabled());

    // Loading a new sheet is enough to empty the error list for this type; the button that clears
    // errors is not pressed here.
    carga(libro(QStringLiteral("sucursales2.xlsx"), {"IDFACTURA", "SUCURSAL", "IDSUCURSAL"}, {{a, "NTE", ""}}));
    dlg->clear();
    guarda();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Registro completado correctamente")});
    EXPECT_TRUE(errores().isEmpty());
    // An error grid without errors still has two rows in its model, though errores() returns none,
    // so the model's row count cannot be used as the number of errors.
    EXPECT_EQ(w->Errores()->rowCount(), 2);
}

// A sheet of many bad rows lists the first thousand and one last row that
// counts the rest: 1,250 rows without an invoice id are 1,000 listed and
// "… y 250 filas más con errores".
TEST_F(AltaArchivos, ManyRejectedRowsListTheFirstThousandAndCountTheRest) {
    abre();
    eligeTipo(QStringLiteral("Agregar sucursales de compras"));
    QList<QStringList> filas;
    // With a blank invoice id no row can be saved, and as the rows are alike the listed errors are
    // too, so the checks of the first and the thousandth stand for the rest.
    for (int i = 0; i < 1250; ++i) filas << QStringList{QString(), QStringLiteral("NTE"), QString()};
    carga(libro(QStringLiteral("sin-factura.xlsx"), {"IDFACTURA", "SUCURSAL", "IDSUCURSAL"}, filas));
    dlg->clear();
    guarda();
    const QStringList e = errores();
    // The limit gives 1,000 errors at indexes 0 to 999 plus the summary at index 1000. The summary
    // counts 1,250 − 1,000 = 250 and leaves the data columns blank.
    ASSERT_EQ(e.size(), 1001);
    EXPECT_EQ(e.first(), QStringLiteral("|NTE|0|Errores al obtener los datos"));
    EXPECT_EQ(e[999], QStringLiteral("|NTE|0|Errores al obtener los datos"));
    EXPECT_EQ(e.last(), QStringLiteral("|||… y 250 filas más con errores"));
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Hubo errores en el registro, verifique")});
}

// The freight catalogues of a carrier: cities numbered on from the highest,
// fractions, pick-up and delivery types, their tariffs (a range that runs
// backwards ends the run, a row without tariffs writes nothing) and the
// fraction tariffs of a city, one per class given.
TEST_F(AltaArchivos, FreightCataloguesLand) {
    dbm().ClaveEmpresa = QStringLiteral("TRANSPORTES");
    // The city rows carry the state by name, so a name is taken from the database's own view; a
    // made-up one might not be found there.
    const QString estado =
        texto(QStringLiteral("SELECT nomentidadfederativa FROM vista_entidades_federativas ORDER BY "
                             "identidadfederativa LIMIT 1"));
    ASSERT_FALSE(estado.isEmpty());
    // Read before the sheet is saved, since the new cities take their numbers from it. With a
    // highest number of 7, for example, ZZA, ZZB and ZZC must become 8, 9 and 10, in the sheet's
    // order.
    const qint64 antes = uno(QStringLiteral("SELECT MAX(numciudad) AS n FROM ciudades WHERE idempresa = 1"));
    abre();
    eligeTipo(QStringLiteral("Ciudades"));
    carga(libro(QStringLiteral("ciudades.xlsx"), qv::importacion::Plantilla(QStringLiteral("Ciudades"), false),
                {{"ZZA", "CIUDAD A", "1", "10", estado, ""},
                 {"ZZB", "CIUDAD B", "1", "20", estado, ""},
                 {"ZZC", "CIUDAD C", "2", "30.5", estado, ""}}));
    guarda();
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT numciudad, claveciudad FROM ciudades WHERE claveciudad LIKE 'ZZ%' AND "
                                   "idempresa = 1 ORDER BY numciudad")),
              QStringLiteral("%1:ZZA,%2:ZZB,%3:ZZC").arg(antes + 1).arg(antes + 2).arg(antes + 3));

    // Runs one more sheet in the same window: set the Yes, change the type, load, clear the
    // messages, save. The type is read as UTF-8 because names such as "Recolección" have accents,
    // and the list must be matched by its exact text.
    const auto otro = [&](const char *tipo, const QString &ruta) {
        dlg->answer(qv::ui::Answer::Yes);
        eligeTipo(QString::fromUtf8(tipo));
        carga(ruta);
        dlg->clear();
        guarda();
    };
    // City ZZB was stored by the previous sheet. The one filled tariff cell, the seventh, is
    // stored as class 3 with 125.50 scaled to 1255000, and the blank cells write no rows for the
    // other classes.
    otro("Tarifas Fracciones",
         libro(QStringLiteral("tf.xlsx"), qv::importacion::Plantilla(QStringLiteral("Tarifas Fracciones"), false),
               {{"ZZB", "CIUDAD B", "", "", "", "", "125.50", "", ""}}));
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT t.numclase, t.tarifa FROM \"tarifas clase ciudad\" t JOIN ciudades c ON "
                                   "c.idciudad = t.idciudad WHERE c.claveciudad = 'ZZB'")),
              QStringLiteral("3:1255000"));

    otro("Fracciones", libro(QStringLiteral("fr.xlsx"), qv::importacion::Plantilla(QStringLiteral("Fracciones"), false),
                             {{"901", "Fracción de prueba", "2"}}));
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT numclase FROM \"fracciones clase\" WHERE numfraccion = 901")), 2);

    otro("Tipos Recolección y Entrega",
         libro(QStringLiteral("tr.xlsx"),
               qv::importacion::Plantilla(QStringLiteral("Tipos Recolección y Entrega"), false),
               {{"Recolección", "901", "Mismo domicilio"}}));
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();

    // The four rows are, in turn, a good range, a range whose tariffs are both 0 and is skipped
    // without an error, one running from 10 down to 5, and a good one that is never reached
    // because the third ends the run.
    otro("Tarifas Recolección y Entrega",
         libro(QStringLiteral("trf.xlsx"),
               qv::importacion::Plantilla(QStringLiteral("Tarifas Recolección y Entrega"), false),
               {{"0", "500", "80", "0"}, {"5", "10", "0", "0"}, {"10", "5", "1", "1"}, {"0", "900", "70", "0"}}));
    // The bound value is the scaled integer that Currency's raw() gives, which is how the amounts
    // are stored; binding a plain 500 would match nothing of this row. The figure looked for is
    // the row's second cell.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"tarifas recoleccion entrega\" WHERE limiteinferior = "
                                 ":l"),
                  {{"l", QVariant::fromValue(qv::Currency(500).raw())}}),
              1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"tarifas recoleccion entrega\" WHERE limiteinferior = "
                                 ":l"),
                  {{"l", QVariant::fromValue(qv::Currency(900).raw())}}),
              0);
    EXPECT_EQ(errores(), QStringList{QStringLiteral(
                             "10.00|5.00|1.00|1.00|La cantidad final debe ser mayor o igual a la inicial, verifique")});
}

// A record written alone after more than a thousand customers of a run (a
// sender, after blocks of sales customers) finds the tables analysed with
// the run's new rows on PostgreSQL, so its procedure's checks are not
// planned on the statistics of empty tables (they would then read every
// subaccount of the customers' major account); all of them land.
TEST_F(AltaArchivos, LongCustomerRunRefreshesStatisticsForARecordWrittenAlone) {
    abre();
    eligeTipo(QStringLiteral("Clientes"));
    QList<QStringList> filas;
    for (int i = 0; i < 1100; ++i) {
        QString rfc = QStringLiteral("Q");
        // Writes i as three base-26 letters, from the weight 676 down to 1, which keeps 26 × 26 ×
        // 26 = 17,576 values apart, far more than the 1,100 needed. For i = 1099 the digits are 1,
        // 16 and 7, giving QBQH800101AB1, which has the 13 characters of a natural person's RFC.
        for (int d = 676; d >= 1; d /= 26) rfc += QChar(u'A' + (i / d) % 26);
        rfc += QStringLiteral("800101AB1");
        filas << cliente(QByteArray::number(5000 + i).constData(), rfc.toLatin1().constData(), "Física",
                         QStringLiteral("CLIENTE %1").arg(i).toLatin1().constData());
    }
    // The first cell is the customer's type. Changing it to Remitente makes this the record that
    // is written by itself, and being last it comes after the 1,100 customers of the run.
    QStringList remitente = cliente("7000", "REMI800101AB1", "Física", "REMITENTE SOLO");
    remitente[0] = QStringLiteral("Remitente");
    filas << remitente;
    carga(libro(QStringLiteral("muchos.xlsx"), kClientes, filas));
    guarda();
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    // Numbers 5000 to 6099 are the 1,100 customers of the loop. Asking for a subaccount id above 0
    // makes a customer stored without its subaccount fail the count too.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE numcliente BETWEEN 5000 AND 6099 AND "
                                 "idempresa = 1 AND idcuentacontable > 0")),
              1100);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE numcliente = 7000 AND "
                                 "tipocliente = 'Remitente' AND idempresa = 1")),
              1);
    // The estimate read below is a PostgreSQL catalogue value, so on the other engine the test
    // ends with the checks on the stored customers.
    if (business().engine() != db::Engine::PostgreSQL) return;
    // reltuples is the planner's own row estimate, refreshed by an analysis of the table and not
    // by each insert, so a figure of 1,000 or more shows that the tables were analysed during the
    // run. The names are quoted for to_regclass because one of them contains blanks.
    for (const char *tabla : {"clientes", "rfc", "catalogo cuentas contables"})
        EXPECT_GE(uno(QStringLiteral("SELECT CAST(reltuples AS BIGINT) AS n FROM pg_class WHERE oid = "
                                     "to_regclass(:t)"),
                      {{"t", u'"' + QString::fromLatin1(tabla) + u'"'}}),
                  1000)
            << tabla;
}

}  // namespace

namespace {

using qv::test::AltaArchivos;
using qv::test::cliente;
using qv::test::kClientes;
namespace db = qv::db;

// What a run left of customers 861 to 865, by number: each customer's row
// with its RFC row, subaccount, the subaccount's register and entity rows,
// every column but the ids that tie them (checked by the joins) and the
// times of the run.
QStringList clientesConSusFilas(db::Connection &c) {
    // The RFC row is joined loosely, so a customer without one still appears, with empty values
    // that would differ between runs. The account, register and entity rows are inner joins: a
    // customer lacking one drops out of the list, which the caller notices by its count of five.
    db::Query q(c,
                QStringLiteral("SELECT c.*, r.*, cc.*, g.*, e.* FROM clientes c LEFT JOIN rfc r ON r.idrfc = c.idrfc "
                               "JOIN \"catalogo cuentas contables\" cc ON cc.idcuentacontable = c.idcuentacontable "
                               "JOIN \"cuentas contables registro\" g ON g.idcuentacontableregistro = "
                               "cc.idcuentacontableregistro AND g.idcuentacontable = cc.idcuentacontable "
                               "JOIN \"cuentas contables entidades\" e ON e.idcuentacontable = cc.idcuentacontable AND "
                               "e.identidad = c.idcliente AND e.nomentidad = 'Cliente' "
                               "WHERE c.idempresa = 1 AND c.numcliente BETWEEN 861 AND 865 ORDER BY c.numcliente"));
    static const QStringList sinComparar{"idcliente",       "idrfc",     "idcuentacontable", "idcuentacontableregistro",
                                         "idcuentaentidad", "identidad", "fechacreado",      "fecharegistro"};
    QStringList filas;
    for (q.open(); !q.eof(); q.next()) {
        QStringList celdas;
        // Values are read by position because the joined tables repeat column names, such as rfc
        // in two of them. The name is still used for the exclusion, which therefore drops an
        // excluded column from whichever table it comes.
        const QStringList nombres = q.fieldNames();
        for (int k = 0; k < nombres.size(); ++k)
            if (!sinComparar.contains(nombres[k])) celdas << nombres[k] + u'=' + q.value(k).toString();
        filas << celdas.join(u'|');
    }
    return filas;
}

// The customers of a block store what the master's single save stores, in
// both customer layouts: the same workbook through the block save, then
// again with the block refused, so that each customer goes through the
// single save.  The general layout: an RFC already registered for a
// supplier, a "Moral" RFC with quotes, a comma, braces and a backslash in
// its name, two branches under one RFC.  The QUILMER layout: the person
// type from the RFC's length, the supplier's RFC, a counter-sale row passed
// over, a long name split in three with a short RFC (the generic one), two
// customers under one RFC and a number repeated after the block, listed
// alike by both runs.
TEST_F(AltaArchivos, CustomersOfABlockStoreWhatTheSingleSaveStores) {
    // This RFC row exists as a supplier's before the runs. Customer 863 must reuse it and mark it
    // as a customer too, not add a second row for the same RFC.
    business().execute(
        QStringLiteral("INSERT INTO rfc (rfc, nombre, tipopersona, esproveedor, escliente, usuario) "
                       "VALUES ('PRVA800101AB1', 'PROVEEDOR TRES', 'Física', 1, 0, 'prueba')"));
    // Both branches share one RFC and carry an extra cell "SI" behind the general layout's
    // columns. The headings below get a blank title at the end to match that extra cell.
    QStringList sucursal1 = cliente("864", "SUCA800101AB1", "Física", "SUCURSAL UNO"),
                sucursal2 = cliente("865", "SUCA800101AB1", "Física", "SUCURSAL DOS");
    sucursal1 << QStringLiteral("SI");
    sucursal2 << QStringLiteral("SI");
    const auto quilmer = [](const char *numero, const QString &nombre, const char *rfc) {
        QStringList f{QString::fromLatin1(numero), QStringLiteral("A"), nombre, QString::fromLatin1(rfc)};
        f << QStringLiteral("MORELOS 1") << QStringLiteral("B") << QStringLiteral("12") << QStringLiteral("CENTRO")
          << QStringLiteral("44100") << QStringLiteral("GUADALAJARA") << QStringLiteral("ZAPOPAN")
          << QStringLiteral("JALISCO") << QStringLiteral("MÉXICO") << QStringLiteral("MEXICANA") << QString()
          << QString();
        return f;
    };
    const QString largo = QString(45, u'A') + u' ' + QString(45, u'B') + u' ' + QString(28, u'C');
    struct Disposicion {
        const char *nombre, *claveEmpresa;
        QStringList titulos;
        QList<QStringList> filas;
        const char *rfcCompartido;  // two customers' one RFC row
        QStringList errores;        // the same in both runs
    };
    const Disposicion disposiciones[] = {
        {"general",
         "DEMO",
         QStringList(kClientes) << QString(),
         {cliente("861", "GOMA800101AD1", "Física", "ANA UNO"),
          cliente("862", "CGD020202AB1", "Moral", "COMERCIAL \"DOS\", {SA} \\ CV"),
          cliente("863", "PRVA800101AB1", "Física", "PEDRO TRES"), sucursal1, sucursal2},
         "SUCA800101AB1",
         {}},
        {"QUILMER",
         "QUILMER",
         qv::importacion::Plantilla(QStringLiteral("Clientes"), true),
         {quilmer("861", QStringLiteral("ANA UNO"), "GOMA800101AD1"),
          quilmer("862", QStringLiteral("COMERCIAL DOS SA"), "CGD020202AB1"),
          quilmer("MOSTR", QStringLiteral("MOSTRADOR"), "XAXX010101000"),
          quilmer("863", QStringLiteral("PEDRO TRES"), "PRVA800101AB1"), quilmer("864", largo, "CORTO12345"),
          quilmer("865", QStringLiteral("ANA CINCO"), "GOMA800101AD1"),
          quilmer("861", QStringLiteral("OTRO NOMBRE"), "ONO010101AB1")},
         "GOMA800101AD1",
         {QStringLiteral("Cliente|861|OTRO NOMBRE|Ya se encuentra registrado el cliente número 861, no se registró.")}},
    };
    // Taken after the supplier's RFC row was inserted, so deleting ids above it removes what a run
    // created and spares that row.
    const qint64 rfcAntes = uno(QStringLiteral("SELECT MAX(idrfc) AS n FROM rfc"));
    for (const Disposicion &d : disposiciones) {
        SCOPED_TRACE(d.nombre);
        dbm().ClaveEmpresa = QString::fromLatin1(d.claveEmpresa);
        // Runs the sheet once in a new window and counts the calls of the block save and of the
        // single save. With refusaElBloque the block call is answered with an error code, so the
        // import has to fall back to saving one by one.
        const auto corre = [&](bool refusaElBloque, int &bloques, int &solos) {
            bloques = solos = 0;
            // The hook sees procedure calls by name while corre runs. Returning a value stands in
            // for the procedure's result, and nullopt lets it run as usual. The semicolon in
            // "stpAltaClientes;" matters: without it the prefix would also match the block
            // procedure, though that is already taken by the first branch.
            qv::db::ScopedProcedureHook gancho(
                [&](const qv::db::ProcedureInfo &p, qv::db::Connection &) -> std::optional<int> {
                    if (p.name.startsWith(QStringLiteral("stpAltaClientesBloque"))) {
                        ++bloques;
                        if (refusaElBloque) return -110;
                    } else if (p.name.startsWith(QStringLiteral("stpAltaClientes;"))) {
                        ++solos;
                    }
                    return std::nullopt;
                });
            abre();
            eligeTipo(QStringLiteral("Clientes"));
            carga(libro(QStringLiteral("bloque.xlsx"), d.titulos, d.filas));
            guarda();
            EXPECT_EQ(errores(), d.errores);
            delete w.data();
        };
        // The run taken back, the supplier's RFC row as it was.
        const auto deshaz = [&] {
            // The accounts and their entity rows are found through the customers, so those deletes
            // come first and the customers after them. The last two statements remove the run's
            // RFC rows and turn the supplier's row back to supplier only, so that the second run
            // starts from the same state.
            for (const char *sql :
                 {"DELETE FROM \"cuentas contables entidades\" WHERE nomentidad = 'Cliente' AND identidad IN (SELECT "
                  "idcliente FROM clientes WHERE idempresa = 1 AND numcliente BETWEEN 861 AND 865)",
                  "DELETE FROM \"cuentas contables registro\" WHERE idcuentacontable IN (SELECT idcuentacontable FROM "
                  "clientes WHERE idempresa = 1 AND numcliente BETWEEN 861 AND 865)",
                  "DELETE FROM \"catalogo cuentas contables\" WHERE idcuentacontable IN (SELECT idcuentacontable FROM "
                  "clientes WHERE idempresa = 1 AND numcliente BETWEEN 861 AND 865)",
                  "DELETE FROM clientes WHERE idempresa = 1 AND numcliente BETWEEN 861 AND 865",
                  "DELETE FROM rfc WHERE idrfc > :antes", "UPDATE rfc SET escliente = 0 WHERE rfc = 'PRVA800101AB1'"}) {
                db::Query q(business(), QString::fromLatin1(sql));
                // The statements share one loop but just one of them has this parameter, so it is
                // bound where it is present.
                if (q.hasParam(QStringLiteral("antes"))) q.bind(QStringLiteral("antes"), rfcAntes);
                q.exec();
            }
            // An assertion inside a lambda leaves the lambda and not the test, so a failure is
            // recorded here while the loop goes on.
            ASSERT_EQ(clientes(861) + rfcs(d.rfcCompartido), 0);
        };
        int bloques = 0, solos = 0;
        // Without a refusal the whole sheet takes one block call and no single save. In the
        // QUILMER sheet this also means that the repeated 861 is listed as an error without
        // reaching the single save.
        corre(false, bloques, solos);
        EXPECT_EQ(bloques, 1);
        EXPECT_EQ(solos, 0);
        const QStringList enBloque = clientesConSusFilas(business());
        ASSERT_EQ(enBloque.size(), 5);
        EXPECT_EQ(rfcs(d.rfcCompartido), 1);
        // Both flags are 1 on the supplier's row, hence the sum of 2; the next check makes sure
        // that it is still one row.
        EXPECT_EQ(uno(QStringLiteral("SELECT escliente + esproveedor AS n FROM rfc WHERE rfc = 'PRVA800101AB1'")), 2);
        EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM rfc WHERE rfc = 'PRVA800101AB1'")), 1);
        deshaz();

        // The block is tried once, refused, and then the five customers are saved singly. The
        // QUILMER sheet has seven rows, but the counter-sale row and the repeated number do not
        // count as saves.
        corre(true, bloques, solos);
        EXPECT_EQ(bloques, 1);
        EXPECT_EQ(solos, 5);
        // The heart of the test: the rows of both runs are compared as text, column by column, so
        // a value that one path stores differently shows up with its column name.
        EXPECT_EQ(clientesConSusFilas(business()), enBloque);
        EXPECT_EQ(rfcs(d.rfcCompartido), 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT escliente + esproveedor AS n FROM rfc WHERE rfc = 'PRVA800101AB1'")), 2);
        deshaz();
    }
}

// A customer in the middle of a block: refused by the procedure's checks
// (its name already a subaccount of CLIENTES) or by the database (its
// subaccount's row), it leaves nothing of itself, the customers before it
// land whole and the run ends there, as record by record; a sender in the
// middle goes alone, the customers before and after it land.
TEST_F(AltaArchivos, ACustomerInTheMiddleOfABlock) {
    // The id of the customers' major account in company 1. The cases hang their own account under
    // it and the clean-up searches by it, so a 0 here would leave the test meaningless.
    const qint64 mayor =
        uno(QStringLiteral("SELECT MIN(idcuentacontable) AS n FROM \"catalogo cuentas contables\" "
                           "WHERE idempresa = 1 AND esctamayor = 1 AND upper(nomcuentafijo) = "
                           "'CLIENTES'"));
    ASSERT_GT(mayor, 0);
    struct Caso {
        const char *nombre;
        std::function<void()> prepara;
        const char *tipo;     // of the middle row
        const char *mensaje;  // its error row's reason; none: every row lands
    };
    const Caso casos[] = {
        {"nombre ocupado",
         [&] {
             // Puts a subaccount with the middle customer's name under the customers' account
             // beforehand, so that the name check refuses him. Position 9999 keeps it apart from
             // the customers' positions 871 to 873 and lets the clean-up find it. The one bound :m
             // serves both places.
             db::Query q(business(),
                         QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, nivelcuenta, posicion, "
                                        "numcuentacontable, nomcuentacontable, nomcuentafijo, idantecesor, idctamayor, "
                                        "esctamayor) VALUES (1, 2, 9999, 'X-9999', 'CLIENTE MEDIO', 'CLIENTE MEDIO', "
                                        ":m, :m, 0)"));
             q.bind(QStringLiteral("m"), mayor);
             q.exec();
         },
         "Cliente", "Ya existe un cliente registrado con ese nombre en el catálogo de cuentas."},
        {"subcuenta rechazada",
         [&] {
             // A trigger makes the database itself refuse the subaccount of customer 872, whose
             // position equals his number, after the earlier checks have passed. PostgreSQL needs
             // a function for the trigger to call, while SQLite takes the body in the trigger.
             if (qv::test::onPostgres()) {
                 business().execute(QStringLiteral(
                     "CREATE FUNCTION falla_subcuenta() RETURNS trigger AS $$ BEGIN IF NEW.posicion = 872 THEN "
                     "RAISE EXCEPTION 'falla inyectada'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
                 business().execute(
                     QStringLiteral("CREATE TRIGGER falla_subcuenta BEFORE INSERT ON \"catalogo cuentas contables\" "
                                    "FOR EACH ROW EXECUTE FUNCTION falla_subcuenta()"));
             } else {
                 business().execute(
                     QStringLiteral("CREATE TRIGGER falla_subcuenta BEFORE INSERT ON \"catalogo cuentas contables\" "
                                    "WHEN NEW.posicion = 872 BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END"));
             }
         },
         "Cliente", "No se pudo actualizar el registro del cliente."},
        {"remitente", [] {}, "Remitente", nullptr},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The obstacle is set up before the window opens and the sheet is saved, so it is in place
        // when the block is written.
        caso.prepara();
        QStringList medio = cliente("872", "MEDI800101AB2", "Física", "CLIENTE MEDIO");
        medio[0] = QString::fromLatin1(caso.tipo);
        abre();
        eligeTipo(QStringLiteral("Clientes"));
        carga(libro(QStringLiteral("medio.xlsx"), kClientes,
                    {cliente("871", "MEDI800101AB1", "Física", "CLIENTE ANTES"), medio,
                     cliente("873", "MEDI800101AB3", "Física", "CLIENTE DESPUES")}));
        guarda();
        // Counts a subaccount by name only if it has its register and entity rows. That is why the
        // account planted by the first case does not count: it was inserted alone, so a result of
        // 0 for "CLIENTE MEDIO" holds there too.
        const auto cuentas = [&](const char *nombre) {
            return uno(QStringLiteral("SELECT COUNT(*) AS n FROM \"catalogo cuentas contables\" c JOIN "
                                      "\"cuentas contables registro\" g ON g.idcuentacontable = c.idcuentacontable "
                                      "JOIN \"cuentas contables entidades\" e ON e.idcuentacontable = "
                                      "c.idcuentacontable WHERE c.idctamayor = :m AND c.nomcuentacontable = :n"),
                       {{"m", mayor}, {"n", QString::fromLatin1(nombre)}});
        };
        // Customer 871 must be complete in all cases, with row, RFC and subaccount, even though
        // the row after him makes the block fail in two of them.
        EXPECT_EQ(clientes(871), 1);
        EXPECT_EQ(rfcs("MEDI800101AB1"), 1);
        EXPECT_EQ(cuentas("CLIENTE ANTES"), 1);
        if (!caso.mensaje) {
            EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
            EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE numcliente = 872 AND "
                                         "tipocliente = 'Remitente' AND idempresa = 1")),
                      1);
            EXPECT_EQ(rfcs("MEDI800101AB2"), 1);
            EXPECT_EQ(clientes(873), 1);
            EXPECT_EQ(rfcs("MEDI800101AB3"), 1);
            EXPECT_EQ(cuentas("CLIENTE DESPUES"), 1);
        } else {
            ASSERT_EQ(errores().size(), 1);
            EXPECT_TRUE(errores()[0].startsWith(QStringLiteral("Cliente|872|CLIENTE MEDIO|")))
                << errores()[0].toStdString();
            EXPECT_TRUE(errores()[0].contains(QString::fromUtf8(caso.mensaje))) << errores()[0].toStdString();
            // The refused customer must leave neither his row, nor his RFC, nor a tied subaccount.
            // In the trigger case the failure comes from the subaccount's insert, so whatever was
            // written for him before it has to be undone.
            EXPECT_EQ(clientes(872), 0);
            EXPECT_EQ(rfcs("MEDI800101AB2"), 0);
            EXPECT_EQ(cuentas("CLIENTE MEDIO"), 0);
            // The general layout ends at a refused customer.
            EXPECT_EQ(clientes(873), 0);
            EXPECT_EQ(rfcs("MEDI800101AB3"), 0);
        }
        delete w.data();
        // The next case starts from none of these.
        for (const char *sql :
             {"DELETE FROM \"cuentas contables entidades\" WHERE nomentidad = 'Cliente' AND identidad IN (SELECT "
              "idcliente FROM clientes WHERE idempresa = 1 AND numcliente BETWEEN 871 AND 873)",
              "DELETE FROM \"cuentas contables registro\" WHERE idcuentacontable IN (SELECT idcuentacontable FROM "
              "\"catalogo cuentas contables\" WHERE idctamayor = :m AND (posicion BETWEEN 871 AND 873 OR "
              "posicion = 9999))",
              "DELETE FROM \"catalogo cuentas contables\" WHERE idctamayor = :m AND (posicion BETWEEN 871 AND 873 "
              "OR posicion = 9999)",
              "DELETE FROM rfc WHERE rfc LIKE 'MEDI800101AB%'",
              "DELETE FROM clientes WHERE idempresa = 1 AND numcliente BETWEEN 871 AND 873"}) {
            db::Query q(business(), QString::fromLatin1(sql));
            if (q.hasParam(QStringLiteral("m"))) q.bind(QStringLiteral("m"), mayor);
            q.exec();
        }
        // IF EXISTS is needed because just one of the cases creates the trigger. PostgreSQL names
        // the table when dropping a trigger and SQLite does not.
        if (qv::test::onPostgres())
            business().execute(
                QStringLiteral("DROP TRIGGER IF EXISTS falla_subcuenta ON \"catalogo cuentas contables\""));
        else
            business().execute(QStringLiteral("DROP TRIGGER IF EXISTS falla_subcuenta"));
    }
}

}  // namespace

namespace {

// A customer sheet typed in a spreadsheet program and saved by it as .xlsx
// and .ods: the customer numbers, postal codes and regimes are stored as
// numbers, not as the texts the program's own export writes; both customers
// land, as from the program's own workbook.
TEST_F(AltaArchivos, CustomersFromASheetSavedByASpreadsheetProgram) {
    // The .xlsx holds customers 801 and 802, the .ods 811 and 812.
    for (const auto &[nombre, numero] : {std::pair{"clientes.xlsx", 801}, std::pair{"clientes.ods", 811}}) {
        SCOPED_TRACE(nombre);
        abre();
        eligeTipo(QStringLiteral("Clientes"));
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        // The fixture is copied into the test's own directory and the copy is loaded, so the
        // import never works on the stored sample. The assertion stops the test if the sample is
        // missing, before an empty load can confuse the result.
        ASSERT_TRUE(QFile::copy(qv::test::fixturePath(QStringLiteral("libros-hoja-de-calculo/") + nombre), ruta));
        carga(ruta);
        guarda();
        EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
        // Each sheet holds two customers with consecutive numbers, so the first number is enough
        // to check both: 801 and 802, or 811 and 812.
        EXPECT_EQ(clientes(numero), 1);
        EXPECT_EQ(clientes(numero + 1), 1);
        EXPECT_EQ(uno(QStringLiteral("SELECT codigopostal FROM clientes WHERE numcliente = %1 AND idempresa = 1")
                          .arg(numero + 1)),
                  6600);
        // The window is deleted so that the next file starts in a new one, and the answer is set
        // again for that pass.
        delete w.data();
        dlg->answer(qv::ui::Answer::Yes);
    }
}

}  // namespace

// A customer's colonia key is taken within the row's postal code: the key
// Z001 names a colonia under 99001, listed first, and another under 06600,
// the customer's (typed as the figure 6600 by a spreadsheet, its leading
// zero dropped). The customer keeps the colonia of 06600; a key its postal
// code does not hold leaves none.
TEST_F(AltaArchivos, ACustomersColoniaIsTheOneOfItsPostalCode) {
    // The colonia of 99001 goes in first under the shared key, so a lookup by key alone that takes
    // the first match would pick the wrong one. Z002 is entered under 99001 alone, for the
    // customer whose postal code does not hold it.
    for (const char *v : {"(9101, 'Z001', '99001', 'Otra Colonia')", "(9102, 'Z001', '06600', 'Centro')",
                          "(9103, 'Z002', '99001', 'Solo Fuera')"})
        firm().execute(QStringLiteral("INSERT INTO conta_general.\"catcp colonia\" (numcolonia, clavecolonia, "
                                      "clavecodpostal, nomcolonia) VALUES %1")
                           .arg(QLatin1String(v)));
    const qint64 centro = uno(QStringLiteral("SELECT idcatcpcolonia FROM conta_general.\"catcp colonia\" "
                                             "WHERE clavecolonia = 'Z001' AND clavecodpostal = '06600'"));
    ASSERT_GT(centro, 0);
    abre();
    eligeTipo(QStringLiteral("Clientes"));
    // The trailing underscore keeps this row from hiding the helper uno(), which is called again
    // below.
    QStringList uno_ = cliente("811", "GOMJ800101AB1", "Física", "JUAN GOMEZ MORA");
    QStringList dos = cliente("812", "CGO010101AB1", "Moral", "COMERCIAL DEL GOLFO SA");
    // Cell 15 is the postal code and cell 20 the colonia key, counted from 0. The code in the
    // table is the text 06600, so the 6600 given here matches only if it is brought back to five
    // digits before the comparison.
    uno_[15] = QStringLiteral("6600");
    uno_[20] = QStringLiteral("Z001");
    dos[20] = QStringLiteral("Z002");
    carga(libro(QStringLiteral("colonias.xlsx"), kClientes, {uno_, dos}));
    guarda();
    EXPECT_TRUE(errores().isEmpty()) << errores().join(u'\n').toStdString();
    EXPECT_EQ(uno(QStringLiteral("SELECT idcatcpcolonia FROM clientes WHERE numcliente = 811 AND idempresa = 1")),
              centro);
    // An unknown pairing of key and postal code is no error: the customer is stored, the error
    // list stays empty and the colonia id reads as 0.
    EXPECT_EQ(uno(QStringLiteral("SELECT idcatcpcolonia FROM clientes WHERE numcliente = 812 AND idempresa = 1")), 0);
}
