#pragma once

// The pre-invoice window's tests on the demo firm: the window opened from the
// menu, the clock and the program's folder fixed, customer 2 with its concept
// of a key of the company's list, the captures every test makes by keys.
#include "pickers/TfrmBusquedaProductos.h"
#include "platform/db/Query.h"
#include "platform/ui/Lista.h"
#include "platform/ui/Modal.h"
#include "data/TfuncPrefacturas.h"
#include "documents/ModeloLineasVenta.h"
#include "sales/prefactura/GuardadoVentanaPrefactura.h"
#include "sales/prefactura/TfrmAltaPrefactura.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/pickers/ProductosFixture.h"
#include "ui_TfrmAltaPrefactura.h"
#include "ui_TfrmBusquedaProductos.h"
#include "tests/support/ClaveCatalogo.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>

namespace qv::test {

inline QString pdfTexto(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Prefactura : public ProductosTest {
protected:
    void SetUp() override {
        ProductosTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const QString ruta = rutaPrograma();
        TfrmAltaPrefactura::CarpetaPrograma = [ruta] { return ruta; };
        TfrmAltaPrefactura::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        c2 = idCliente(2);
        ASSERT_GT(c2, 0);
        consultoria = concepto(5, QStringLiteral("Servicio de consultoría"), c2, idCuenta, 1000);
        ASSERT_GT(consultoria, 0);
        // The concept carries a key of the company's list and a unit.
        sqlFirm(
            QStringLiteral("UPDATE productos SET idcatalogoprodserv = (SELECT idcatalogoprodserv FROM "
                           "\"cat claveprodserv\" WHERE claveprodserv = '86121502'), idcatclaveunidad = (SELECT "
                           "idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = 'E48') WHERE idproducto = ") +
            QString::number(consultoria));
    }
    void TearDown() override {
        TfrmAltaPrefactura::FallaGuardado = nullptr;
        if (frmAltaPrefactura) {
            cierra(frmAltaPrefactura);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        TfrmAltaPrefactura::CarpetaPrograma = [] { return db::Connection::workFolder(); };
        TfrmAltaPrefactura::Ahora = [] { return QDateTime::currentDateTime(); };
        ProductosTest::TearDown();
    }

    TfrmAltaPrefactura *abre(const char *item = "mniPrefacturaCons") {
        frmMenuPublico->ItemClick(QString::fromLatin1(item));
        return frmAltaPrefactura;
    }
    static void enter(QWidget *w, const QString &texto) {
        auto *e = qobject_cast<QLineEdit *>(w);
        if (e) e->setText(texto);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    static void elige(QComboBox *c, const char *clave) {
        ASSERT_TRUE(qv::test::eligeClave(c, QString::fromLatin1(clave))) << clave;
    }
    // Customer 2 by number, paid at once by transfer, use G03.
    void cabecera(TfrmAltaPrefactura *w) {
        auto *u = w->ui.get();
        enter(u->edtNumCliente, QStringLiteral("2"));
        ASSERT_EQ(datos(w).idCliente, c2);
        elige(u->cbxMetodoPago, "PUE");
        elige(u->cbxFormaPago, "03");
        elige(u->cbxUsoCFDI, "G03");
    }
    // The concept of customer 2 through the concept picker, `cantidad` of it.
    void linea(TfrmAltaPrefactura *w, const QString &cantidad, const QString &descuento = {}) {
        auto *u = w->ui.get();
        QTest::mouseClick(u->btnBuscarRedaccion, Qt::LeftButton);
        QPointer<TfrmBusquedaProductos> b = frmBusquedaProductos;
        ASSERT_FALSE(b.isNull());
        ASSERT_TRUE(dobleClic(b->ui->grdProd, 2, QStringLiteral("Servicio de consultoría")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        enter(u->edtCantidadServ, cantidad);
        u->edtDesctoServ->setText(descuento);
        enter(u->edtPrecioServ, u->edtPrecioServ->text());
        QTest::keyClick(u->btnAgregarRedaccion, Qt::Key_Return);
        // The line added names the concept picked.
        const qv::documents::ModeloLineasVenta *ml = qv::documents::ModeloLineasVenta::de(u->grdDetalleFactura);
        ASSERT_EQ(ml->texto(ml->ultima(), qv::documents::ColumnaVenta::IDProducto), QString::number(consultoria));
    }
    // The header as the window's save would store it.
    static TfuncPrefacturas::Prefactura datos(const TfrmAltaPrefactura *w) {
        return GuardadoVentanaPrefactura(*w).CabeceraAGuardar().datos;
    }
    // The window cleared (nothing left pending) and closed.
    static void cierra(TfrmAltaPrefactura *w) {
        QTest::mouseClick(w->ui->btnLimpiar, Qt::LeftButton);
        w->close();
    }
    qint64 cuantas() { return uno(QStringLiteral("SELECT COUNT(*) FROM prefacturas")); }
    // What a printed pre-invoice PF1 of customer `cliente` shows: folio,
    // customer, its one line and the totals as amounts, the words.
    void pdfDelDocumento(const QString &pdf, int cliente, const QString &subtotal, const QString &iva,
                         const QString &letra) {
        const QString t = pdf.simplified();
        EXPECT_TRUE(t.contains(QStringLiteral("Número: PF 1"))) << pdf.toStdString();
        EXPECT_TRUE(t.contains(texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :v"), cliente)))
            << pdf.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Servicio de consultoría"))) << pdf.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Moneda: MXN T.C. 1.00"))) << pdf.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Subtotal ") + subtotal)) << pdf.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("IVA ") + iva)) << pdf.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Retenciones 0.00 0.00"))) << pdf.toStdString();
        EXPECT_TRUE(t.contains(letra)) << pdf.toStdString();
    }

    int c2 = 0, consultoria = 0;
    // The report preview closes as it opens.
    ui::ScopedModalDriver cierraVistas{[](QDialog &d) { d.reject(); }};
};

}  // namespace qv::test
