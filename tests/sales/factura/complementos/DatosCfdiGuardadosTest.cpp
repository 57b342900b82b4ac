// What an invoice's CFDI states beyond the customer's stored data is kept
// with the invoice: a global invoice's period and the receiver's regime chosen
// for it, and a price given with six decimals (a CFDI concept's unit value
// takes up to six).  The saved invoice's document is built from the rows,
// whatever the window shows afterwards.
#include "ComplementosFixture.h"
#include "tests/support/ClaveCatalogo.h"
#include "tests/support/TecladoRejilla.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "documents/DocumentoVenta.h"
#include "tests/support/CorpusCfdi.h"
#include "tests/support/ServidorPrueba.h"
#include "tests/sales/LineasVentaPrueba.h"

using qv::test::CV;
using qv::test::campoLinea;
using qv::test::ponCampoLinea;

using namespace complementos;

namespace {

class DatosCfdiGuardados : public ComplementosTest {
protected:
    void SetUp() override {
        ComplementosTest::SetUp();
        if (IsSkipped()) return;
        servidor = std::make_unique<prueba::ServidorPrueba>([](const prueba::PeticionHttp &p) {
            return prueba::respuestaTimbrado(p, QStringLiteral("7A1C2B3D-4E5F-4A6B-8C7D-0000000000A1"));
        });
    }
    QString textoFactura(const char *columna, int idFactura) {
        qv::db::Query q(
            firm(),
            QStringLiteral("SELECT %1 AS v FROM facturas WHERE idfactura = :f").arg(QString::fromLatin1(columna)));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        return q.eof() ? QString() : q.field(QStringLiteral("v")).asString().trimmed();
    }
};

TEST_F(DatosCfdiGuardados, AGlobalInvoicesPeriodRegimeAndSixDecimalPriceComeBackFromItsRows) {
    sqlFirm(
        QStringLiteral("UPDATE rfc SET rfc = 'XAXX010101000' WHERE idrfc IN (SELECT idrfc FROM clientes "
                       "WHERE idempresa = 1 AND numcliente = 2)"));
    sqlFirm(
        QStringLiteral("UPDATE clientes SET rfc = 'XAXX010101000', nomcliente = 'PUBLICO EN GENERAL', "
                       "tipopersona = 'Física' WHERE idempresa = 1 AND numcliente = 2"));
    ASSERT_NE(abre("40"), nullptr);
    cliente();
    elige(u->cbxRegimenCliente, "616");
    u->chkEsFacGlobal->setChecked(true);
    u->cbxPeriodicidad->setCurrentIndex(indiceTexto(u->cbxPeriodicidad, QStringLiteral("Mensual")));
    u->cbxMeses->setCurrentIndex(5);
    elige(u->cbxUsoCFDI, "S01");
    u->edtAnioFacGlobal->setText(QStringLiteral("2026"));
    linea("3", "12.3457");
    // The unit value a price with its taxes included leaves on the line
    // (14.32 / 1.16), kept to six decimals.
    ponCampoLinea(u->grdDetalleFactura, 1, CV::Precio, QStringLiteral("12.344828"));
    preparaTimbrado();
    // The window shows something else by the time the document is built:
    // the document takes what the save stored.
    QString meses;
    TfrmAltaFacElecV33::GenerarDocumento = [&meses](TfrmAltaFacElecV33 &v) {
        auto *f = v.ui.get();
        // The months chosen, by the key their entry shows.
        meses = qv::test::claveElegida(f->cbxMeses);
        // A clerk changes the screen before the document is built.
        for (int i = 0; i < f->cbxRegimenCliente->count(); ++i)
            if (const QString k = qv::test::claveEn(f->cbxRegimenCliente, i); !k.isEmpty() && k != QLatin1String("616")) {
                f->cbxRegimenCliente->setCurrentIndex(i);
                break;
            }
        qv::test::eligeEnLista(f->cbxPeriodicidad, qv::test::indiceClave(f->cbxPeriodicidad, QStringLiteral("01")));
        f->edtAnioFacGlobal->setText(QStringLiteral("2025"));
        f->chkEsFacGlobal->click();
        return TfrmAltaFacElecV33::DocumentoCFDI(v);
    };
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(meses.isEmpty());

    // The rows: the period, the regime chosen, the price whole beside its
    // four-decimal amount.
    EXPECT_EQ(textoFactura("cveperiodicidadglobal", id), QStringLiteral("04"));
    EXPECT_EQ(textoFactura("cvemesesglobal", id), meses);
    EXPECT_EQ(textoFactura("aniofacglobal", id), QStringLiteral("2026"));
    EXPECT_EQ(textoFactura("cveregimenreceptor", id), QStringLiteral("616"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE preciounitarioexacto = "
                                 "'12.344828' AND idfactura = ") +
                  QString::number(id)),
              1);
    // The sealed document the provider received states them.
    const QByteArray xml = qv::test::documentoEnviado(*servidor);
    EXPECT_TRUE(xml.contains("ValorUnitario=\"12.344828\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("RegimenFiscalReceptor=\"616\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<cfdi:InformacionGlobal Periodicidad=\"04\" Meses=\"%1\" Año=\"2026\"/>").arg(meses).toUtf8()))
        << xml.toStdString();

    // Read back without any window.
    const std::optional<qv::documents::DocumentoVenta> d = qv::documents::leeFacturaGuardada(firm(), id, {true});
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->receptor.regimen, QStringLiteral("616"));
    ASSERT_TRUE(d->global.has_value());
    EXPECT_EQ(d->global->periodicidad, QStringLiteral("04"));
    EXPECT_EQ(d->global->meses, meses);
    EXPECT_EQ(d->global->anio, 2026);
    ASSERT_EQ(d->lineas.size(), 1u);
    EXPECT_EQ(d->lineas[0].valorUnitario, QStringLiteral("12.344828"));
}

// A customer with an RFC of its own: the regime the clerk picks for this
// invoice, other than the customer's, is the one the row keeps and the
// sealed document states, though the screen shows another by the time the
// document is built.  (A generic RFC's receiver is always 616, whatever
// regime is chosen, so only a named customer shows the regime taken.)
TEST_F(DatosCfdiGuardados, TheRegimeChosenForANamedCustomersInvoiceIsTheOneItsDocumentStates) {
    ASSERT_NE(abre("40"), nullptr);
    cliente();
    const QString delCliente = qv::test::claveElegida(u->cbxRegimenCliente);
    ASSERT_FALSE(delCliente.isEmpty());
    // The regimes that may receive a G03 (expenses in general) invoice.
    const QStringList conG03{QStringLiteral("601"), QStringLiteral("603"), QStringLiteral("606"),
                             QStringLiteral("612"), QStringLiteral("620"), QStringLiteral("621"),
                             QStringLiteral("622"), QStringLiteral("623"), QStringLiteral("624"),
                             QStringLiteral("625"), QStringLiteral("626")};
    QStringList otros;
    for (int i = 0; i < u->cbxRegimenCliente->count(); ++i)
        if (const QString k = qv::test::claveEn(u->cbxRegimenCliente, i); conG03.contains(k) && k != delCliente)
            otros << k;
    ASSERT_GE(otros.size(), 2) << delCliente.toStdString();
    const QString elegido = otros.at(0), despues = otros.at(1);
    ASSERT_TRUE(qv::test::eligeClave(u->cbxRegimenCliente, elegido));
    linea("2", "500.1234");
    preparaTimbrado();
    TfrmAltaFacElecV33::GenerarDocumento = [&despues](TfrmAltaFacElecV33 &v) {
        qv::test::eligeClave(v.ui->cbxRegimenCliente, despues);
        return TfrmAltaFacElecV33::DocumentoCFDI(v);
    };
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textoFactura("cveregimenreceptor", id), elegido);
    const QByteArray xml = qv::test::documentoEnviado(*servidor);
    EXPECT_TRUE(xml.contains(QStringLiteral("RegimenFiscalReceptor=\"%1\"").arg(elegido).toUtf8()))
        << elegido.toStdString() << ' ' << xml.toStdString();
}

// An invoice of the customer's own regime and a price of four decimals keeps
// no extra text: the regime is the customer's and the price the money
// column's.
TEST_F(DatosCfdiGuardados, AnOrdinaryInvoiceKeepsItsRegimeAndNoExtraPriceText) {
    ASSERT_NE(abre("40"), nullptr);
    cliente();
    linea("2", "500.1234");
    preparaTimbrado();
    dlg->clear();
    const int id = guarda();
    ASSERT_GT(id, 0) << dlg->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(textoFactura("cveperiodicidadglobal", id), QString());
    EXPECT_EQ(textoFactura("aniofacglobal", id), QStringLiteral("0"));
    qv::db::Query q(firm(), QStringLiteral("SELECT cveregimencte FROM vista_facturas_datos_principales "
                                           "WHERE idfactura = :f"));
    q.bind(QStringLiteral("f"), id);
    q.open();
    const QString delCliente = q.field(QStringLiteral("cveregimencte")).asString().trimmed();
    q.close();
    EXPECT_FALSE(delCliente.isEmpty());
    EXPECT_EQ(textoFactura("cveregimenreceptor", id), delCliente);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas detalles\" WHERE preciounitarioexacto <> '' AND "
                                 "idfactura = ") +
                  QString::number(id)),
              0);
    const std::optional<qv::documents::DocumentoVenta> d = qv::documents::leeFacturaGuardada(firm(), id, {});
    ASSERT_TRUE(d.has_value());
    EXPECT_FALSE(d->global.has_value());
    ASSERT_EQ(d->lineas.size(), 1u);
    EXPECT_EQ(d->lineas[0].valorUnitario, QStringLiteral("500.1234"));
}

}  // namespace
