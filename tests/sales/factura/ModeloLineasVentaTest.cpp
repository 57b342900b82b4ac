// The lines' model of the invoice and the pre-invoice: each field of a line
// read by its name as the window gives it (in the model's order, from the key
// on), the line as its CFDI and its save take it, and the model as the store
// the line grid shows.  The figures were worked by hand:
//   line 1: 2.500 × 123.4567 = 308.64175, to four decimals 308.6418 (halves
//           to even); less 8.6418 of discount = 300.0000; IVA 16 % = 48.00;
//           ISR withheld 1.25 % = 3.75; local tax 2 % = 6.00;
//           total 300 + 48 − 3.75 − 6 = 338.25.
//   line 2: 12.125 × 1,050.50 = 12,737.3125; IVA 16 % = 2,037.97;
//           total 12,737.3125 + 2,037.97 = 14,775.2825, shown 14,775.28.
#include "documents/GridDetalleVenta.h"
#include "documents/ModeloLineasVenta.h"
#include "platform/money/AmountText.h"
#include "platform/ui/Grid.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using qv::Currency;
using namespace qv::documents;

// A named namespace: the batch build joins the test files.
namespace modelo_lineas_venta {

Currency c(const char *t) {
    return Currency::fromString(QString::fromLatin1(t));
}

struct Linea {
    const char *clave, *redaccion, *cantidad, *precio, *subtotal, *ieps, *iva, *retIVA, *retISR, *impLocal, *total;
    const char *idProducto, *idCuenta, *idCtaIVA, *tieneRet, *exenta, *porcIVA, *porcRetIVA, *porcRetISR;
    const char *porcIEPS, *iepsPlano, *precioSinIEPS, *subtotalSinIEPS, *descuento, *importe, *unidad, *idDetalle;
    const char *recepcion, *claveUnidad, *codigo, *idProdServ, *idClaveUnidad, *tasaCero, *idObjImp, *cveObjImp;
    const char *porcRetLocal, *retLocal, *nomProdServ, *redaccionNueva;
};

// The line as the invoice window gives it: its fields from the key on, in
// the model's order, then the window's own two columns.
QStringList fila(const Linea &l) {
    QStringList v;
    for (const char *t : {l.clave,        l.redaccion,       l.cantidad,  l.precio,       l.subtotal,   l.ieps,
                          l.iva,          l.retIVA,          l.retISR,    l.impLocal,     l.total,      l.idProducto,
                          l.idCuenta,     l.idCtaIVA,        l.tieneRet,  l.exenta,       l.porcIVA,    l.porcRetIVA,
                          l.porcRetISR,   "0",               "",          "",             l.porcIEPS,   l.iepsPlano,
                          l.precioSinIEPS, l.subtotalSinIEPS, "0",        l.descuento,    l.importe,    l.unidad,
                          l.idDetalle,    l.recepcion,       l.claveUnidad, l.codigo,     l.idProdServ, l.idClaveUnidad,
                          l.tasaCero,     l.idObjImp,        l.cveObjImp, l.porcRetLocal, l.retLocal,   l.nomProdServ,
                          l.redaccionNueva})
        v << QString::fromUtf8(t);
    return v;
}

const Linea kLineas[] = {
    {"84111506", "Servicio de contabilidad", "2.500", "123.4567", "300.00", "0.00", "48.00", "0.00", "3.75", "6.00",
     "338.25", "77", "401", "402", "-1", "0", "16.00", "0.000000", "1.250000", "0", "0", "123.4567", "300", "8.6418",
     "308.6418", "Servicio", "", "R-17", "E48", "1045", "5120", "33", "0", "2", "02", "2", "6", "Servicios contables",
     "0"},
    {"43211503", "Computadora portátil", "12.125", "1050.50", "12,737.31", "0.00", "2,037.97", "0.00", "0.00", "0.00",
     "14,775.28", "78", "405", "402", "0", "0", "16.00", "0.000000", "0.000000", "0", "0", "1050.5", "12737.3125", "0",
     "12737.3125", "Pieza", "9001", "", "H87", "2210", "6100", "12", "0", "2", "02", "0", "0", "Computadoras", "-1"},
};

class ModeloLineasVentaTest : public ::testing::Test {
protected:
    void SetUp() override {
        QStringList t = qv::documents::titulosDetalleVenta();
        t << QStringLiteral("Nom Clave Prod Serv") << QStringLiteral("Redacción Nueva");
        qv::documents::preparaGridDetalleVenta(&grid, t, {25, 60, 215});
        for (std::size_t i = 0; i < std::size(kLineas); ++i) {
            const int r = i == 0 ? 1 : grid.addRow();
            const QStringList campos = fila(kLineas[i]);
            for (int k = 0; k < campos.size(); ++k)
                ModeloLineasVenta::de(&grid)->pon(r, ColumnaVenta(int(ColumnaVenta::ClaveProdServ) + k), campos[k]);
        }
        modelo = ModeloLineasVenta::de(&grid);
    }
    qv::ui::Grid grid;
    ModeloLineasVenta *modelo = nullptr;
};

TEST_F(ModeloLineasVentaTest, TheLineAsItsCfdiStatesItIsReadByName) {
    using C = ColumnaVenta;
    ASSERT_EQ(modelo->ultima(), 2);
    struct Esperado {
        const char *clave, *noIdentificacion, *claveUnidad, *unidad, *descripcion, *objetoImp, *valorUnitario;
        const char *cantidad, *importe, *descuento, *base, *iva, *retISR, *impLocal, *total, *porcIVA, *porcRetISR;
        const char *porcRetLocal;
    } esperados[] = {
        {"84111506", "1045", "E48", "Servicio", "Servicio de contabilidad", "02", "123.4567", "2.5", "308.6418",
         "8.6418", "300", "48", "3.75", "6", "338.25", "16", "1.25", "2"},
        {"43211503", "2210", "H87", "Pieza", "Computadora portátil", "02", "1050.5", "12.125", "12737.3125", "0",
         "12737.31", "2037.97", "0", "0", "14775.28", "16", "0", "0"},
    };
    for (int r = 1; r <= 2; ++r) {
        SCOPED_TRACE(r);
        const Esperado &e = esperados[r - 1];
        const qv::documents::LineaDocumento l = modelo->linea(r);
        EXPECT_EQ(l.claveProdServ, QString::fromUtf8(e.clave));
        EXPECT_EQ(l.noIdentificacion, QString::fromUtf8(e.noIdentificacion));
        EXPECT_EQ(l.claveUnidad, QString::fromUtf8(e.claveUnidad));
        EXPECT_EQ(l.unidad, QString::fromUtf8(e.unidad));
        EXPECT_EQ(l.descripcion, QString::fromUtf8(e.descripcion));
        EXPECT_EQ(l.objetoImp, QString::fromUtf8(e.objetoImp));
        EXPECT_EQ(l.valorUnitario, QString::fromUtf8(e.valorUnitario));
        EXPECT_EQ(l.cantidad, c(e.cantidad));
        EXPECT_EQ(l.importe, c(e.importe));
        EXPECT_EQ(l.descuento, c(e.descuento));
        EXPECT_EQ(l.base, c(e.base));
        EXPECT_EQ(l.iva, c(e.iva));
        EXPECT_EQ(l.retISR, c(e.retISR));
        EXPECT_EQ(l.impLocal, c(e.impLocal));
        EXPECT_EQ(l.total, c(e.total));
        EXPECT_EQ(l.porcIVA, c(e.porcIVA));
        EXPECT_EQ(l.porcRetISR, c(e.porcRetISR));
        EXPECT_EQ(l.porcRetLocal, c(e.porcRetLocal));
        EXPECT_FALSE(l.exenta);
        EXPECT_FALSE(l.tasaCero);
        // The parts add up to the total the line shows: 300 + 48 − 3.75 − 6
        // = 338.25; 12,737.31 + 2,037.97 = 14,775.28.
        EXPECT_EQ((modelo->importe(r, C::Subtotal) + modelo->importe(r, C::IVA) - modelo->importe(r, C::RetISR) -
                   modelo->importe(r, C::ImpLocal)),
                  modelo->importe(r, C::Total));
    }
    // The prices before the IEPS and the detail id, which some documents state.
    EXPECT_EQ(modelo->texto(1, C::PrecioSinIEPS), QStringLiteral("123.4567"));
    EXPECT_EQ(modelo->importe(2, C::IDFacturaDetalle), c("9001"));
    // The window's own columns after the shared ones.
    EXPECT_EQ(modelo->propia(1, 0), QStringLiteral("Servicios contables"));
    EXPECT_TRUE(modelo->bandera(1, C::TieneRetencion));
    EXPECT_FALSE(modelo->bandera(2, C::TieneRetencion));
    EXPECT_EQ(modelo->propia(2, 1), QStringLiteral("-1"));
}

TEST_F(ModeloLineasVentaTest, TheSaveTakesTheDetailRowByName) {
    const Tfunc::FacturaDetalle d = modelo->detalle(1);
    EXPECT_EQ(d.idProducto, 77);
    EXPECT_EQ(d.numProducto, 1045);
    EXPECT_EQ(d.idCuentaContable, 401);
    EXPECT_EQ(d.idCuentaIVA, 402);
    EXPECT_EQ(d.idCatProdServ, 5120);
    EXPECT_EQ(d.idCatClaveUnidad, 33);
    EXPECT_EQ(d.idCatObjImp, 2);
    EXPECT_TRUE(d.tieneRetenciones);
    EXPECT_FALSE(d.esExenta);
    EXPECT_FALSE(d.esTasaCero);
    EXPECT_EQ(d.cantidad, c("2.5"));
    EXPECT_EQ(d.importe, c("308.6418"));
    EXPECT_EQ(d.importeDescto, c("8.6418"));
    EXPECT_EQ(d.subtotal, c("300"));
    EXPECT_EQ(d.iva, c("48"));
    EXPECT_EQ(d.retISR, c("3.75"));
    EXPECT_EQ(d.porcentajeRetISR, c("1.25"));
    EXPECT_EQ(d.porcRetLoc, c("2"));
    EXPECT_EQ(d.importeRetLoc, c("6"));
    EXPECT_EQ(d.totalPagar, c("338.25"));
    EXPECT_EQ(d.precioUnitario, qv::Rate::fromString(QStringLiteral("123.4567")));
    EXPECT_EQ(d.descripcion, QStringLiteral("Servicio de contabilidad"));
    EXPECT_EQ(d.uniMedProducto, QStringLiteral("Servicio"));
    EXPECT_EQ(d.numRecepcion, QStringLiteral("R-17"));
}

TEST_F(ModeloLineasVentaTest, ATypoInAnAmountIsRefusedNotReadAsZero) {
    grid.setCell(int(ColumnaVenta::Total), 1, QStringLiteral("338.2S"));
    EXPECT_THROW(modelo->importe(1, ColumnaVenta::Total), qv::TextConversionError);
    EXPECT_THROW(modelo->linea(1), qv::TextConversionError);
}

TEST_F(ModeloLineasVentaTest, TheModelIsTheStoreTheGridShows) {
    using C = ColumnaVenta;
    // One model per grid, with every caption and line; the grid has the
    // twelve columns the person sees (check box .. total) and no other.
    EXPECT_EQ(ModeloLineasVenta::de(&grid), modelo);
    EXPECT_EQ(modelo->rowCount(), 2);
    EXPECT_EQ(modelo->columnCount(), int(C::Propias) + 2);
    ASSERT_EQ(grid.colCount(), 12);
    for (int col = 0; col < grid.colCount(); ++col) EXPECT_FALSE(grid.isColHidden(col)) << col;
    EXPECT_EQ(grid.cell(int(C::Total), 0), QStringLiteral("Total"));
    EXPECT_EQ(grid.cell(int(C::Total), 2), QStringLiteral("14,775.28"));
    EXPECT_EQ(modelo->headerData(int(C::Total), Qt::Horizontal).toString(), QStringLiteral("Total"));
    EXPECT_EQ(modelo->headerData(int(C::CveObjImpuesto), Qt::Horizontal).toString(), QStringLiteral("CveObjImpuesto"));
    EXPECT_EQ(modelo->data(modelo->index(1, int(C::Total))).toString(), QStringLiteral("14,775.28"));

    // A cell the window writes is that line's field changed.
    QSignalSpy cambios(modelo, &QAbstractItemModel::dataChanged);
    grid.setCell(int(C::Cantidad), 2, QStringLiteral("3.000"));
    ASSERT_GE(cambios.count(), 1);
    for (const QList<QVariant> &cambio : cambios) {
        EXPECT_EQ(cambio.at(0).toModelIndex().row(), 1);
        EXPECT_EQ(cambio.at(0).toModelIndex().column(), int(C::Cantidad));
    }
    EXPECT_EQ(modelo->importe(2, C::Cantidad), c("3"));

    // A field the grid shows, written through the model, lands in it; one
    // it does not show stays in the model alone.
    modelo->pon(1, C::Cantidad, QStringLiteral("2.750"));
    EXPECT_EQ(grid.cell(int(C::Cantidad), 1), QStringLiteral("2.750"));
    modelo->pon(1, C::NumRecepcion, QStringLiteral("R-18"));
    EXPECT_EQ(modelo->texto(1, C::NumRecepcion), QStringLiteral("R-18"));
    EXPECT_EQ(grid.colCount(), 12);
    EXPECT_TRUE(modelo->setData(modelo->index(0, int(C::Redaccion)), QStringLiteral("Asesoría fiscal")));
    EXPECT_EQ(modelo->linea(1).descripcion, QStringLiteral("Asesoría fiscal"));

    // Lines come and go with the grid's rows; a blank row is no line.
    const int nueva = grid.addRow();
    EXPECT_EQ(modelo->rowCount(), 3);
    EXPECT_TRUE(modelo->vacia(nueva));
    grid.setCell(int(C::Total), nueva, QStringLiteral("0.00"));
    EXPECT_FALSE(modelo->vacia(nueva));
    grid.removeRowAt(nueva);
    EXPECT_EQ(modelo->ultima(), 2);

    // Deleting a line in the grid takes every field of it: the second line
    // becomes the first with its own ids, unit and new-wording flag.
    grid.removeRowAt(1);
    ASSERT_EQ(modelo->ultima(), 1);
    EXPECT_EQ(modelo->entero(1, C::IDProducto), 78);
    EXPECT_EQ(modelo->texto(1, C::UnidadMedida), QStringLiteral("Pieza"));
    EXPECT_EQ(modelo->propia(1, 1), QStringLiteral("-1"));
    EXPECT_EQ(grid.cell(int(C::Redaccion), 1), QStringLiteral("Computadora portátil"));

    // The document left with its one blank line keeps nothing of the last.
    modelo->soloLineaEnBlanco();
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_TRUE(modelo->sinLineas());
    EXPECT_EQ(modelo->texto(1, C::IDProducto), QString());
    EXPECT_EQ(grid.cell(int(C::Redaccion), 1), QString());
}

// The grid laid out again (another document) keeps none of the fields of
// the lines it showed, seen or not.
TEST_F(ModeloLineasVentaTest, TheGridLaidOutAgainKeepsNoField) {
    using C = ColumnaVenta;
    QStringList t = qv::documents::titulosDetalleVenta();
    t << QStringLiteral("Nom Clave Prod Serv") << QStringLiteral("Redacción Nueva");
    qv::documents::preparaGridDetalleVenta(&grid, t, {25, 60, 215});
    EXPECT_EQ(ModeloLineasVenta::de(&grid), modelo);
    EXPECT_EQ(modelo->ultima(), 1);
    EXPECT_TRUE(modelo->sinLineas());
    for (int col = 0; col < modelo->columnCount(); ++col) EXPECT_EQ(modelo->texto(1, C(col)), QString()) << col;
    EXPECT_EQ(modelo->headerData(int(C::ImporteRetLocal), Qt::Horizontal).toString(),
              QStringLiteral("Importe Ret Local"));
}

// A new line takes the grid's one blank row while the document has none
// (a cell holding only blanks holds nothing), and a row of its own after the
// last once there is one; the caption a column shows is the model's to set.
TEST(ModeloLineasVentaNuevas, ANewLineTakesTheBlankRowThenFollowsTheLast) {
    using C = ColumnaVenta;
    qv::ui::Grid grid;
    qv::documents::preparaGridDetalleVenta(&grid, qv::documents::titulosDetalleVenta(), {25, 60, 215});
    ModeloLineasVenta *m = ModeloLineasVenta::de(&grid);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_TRUE(m->sinLineas());
    m->pon(1, C::Redaccion, QStringLiteral("   "));
    EXPECT_TRUE(m->sinLineas());
    EXPECT_EQ(m->nuevaLinea(), 1);
    EXPECT_EQ(grid.rowCount(), 2);
    m->pon(1, C::Redaccion, QStringLiteral("Honorarios de junio"));
    EXPECT_FALSE(m->sinLineas());
    EXPECT_EQ(m->nuevaLinea(), 2);
    EXPECT_EQ(m->ultima(), 2);
    EXPECT_TRUE(m->vacia(2));
    EXPECT_FALSE(m->sinLineas());
    // A line past the first makes the document hold lines even with the
    // first emptied.
    m->pon(1, C::Redaccion, QString());
    EXPECT_FALSE(m->sinLineas());
    EXPECT_EQ(m->nuevaLinea(), 3);

    QSignalSpy titulos(m, &QAbstractItemModel::headerDataChanged);
    m->ponTitulo(C::Total, QStringLiteral("Total(US$)"));
    EXPECT_EQ(m->headerData(int(C::Total), Qt::Horizontal).toString(), QStringLiteral("Total(US$)"));
    EXPECT_EQ(titulos.count(), 1);
}

}  // namespace modelo_lineas_venta
