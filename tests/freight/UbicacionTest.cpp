// A customer location added from the waybill, changed and handed back into
// its origin address.
#include "freight/TfrmAltaClienteUbicacion.h"
#include "tests/freight/VentanaGuiaFixture.h"
#include "ui_TfrmAltaClienteUbicacion.h"
#include "ui_TfrmAltaGuiaV33.h"

namespace {

class UbicacionGuia : public qv::test::VentanaGuiaFixture {
protected:
    TfrmAltaClienteUbicacion *abreUbicacion() {
        QTest::mouseClick(w->ui->btnModDomOrigen, Qt::LeftButton);
        return dialogo();
    }
    // The classes carry no meta-object of their own, so findChild cannot tell them apart.
    TfrmAltaClienteUbicacion *dialogo() {
        for (QObject *o : w->children())
            if (auto *d = dynamic_cast<TfrmAltaClienteUbicacion *>(o)) return d;
        return nullptr;
    }
    void guarda(TfrmAltaClienteUbicacion *d) {
        QTest::mouseClick(d->ui->btnGuardar, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(UbicacionGuia, LocationIsAddedChangedAndHandedBack) {
    abre(false, "4.0", false);
    auto *u = w->ui.get();
    escribe(u->edtNumRemitente, QStringLiteral("301"));
    QTest::keyClick(u->edtNumRemitente, Qt::Key_Return);
    ASSERT_GT(w->IDRemitente, 0);

    TfrmAltaClienteUbicacion *d = abreUbicacion();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ui->lblTitulo->text(), QStringLiteral("CAPTURE LA DIRECCIÓN DE ORIGEN"));
    EXPECT_EQ(d->IDCliente, w->IDRemitente);
    EXPECT_EQ(d->ui->edtNumUbicacion->text(), QStringLiteral("1"));
    EXPECT_EQ(d->ui->btnGuardar->text(), QStringLiteral("Guardar"));
    d->ui->edtCalle->setText(QStringLiteral("AV. UNO"));
    d->ui->edtNumExterior->setText(QStringLiteral("10"));
    d->ui->edtCodigoPostal->setText(QStringLiteral("64000"));
    d->ui->cbxColonia->setEditText(QStringLiteral("CENTRO"));  // typed: kept by name
    guarda(d);
    ASSERT_EQ(dlg->texts(), QStringList());
    EXPECT_FALSE(dialogo());
    const int id = w->IDUbicacionOrigen;
    ASSERT_GT(id, 0);
    EXPECT_TRUE(u->mmoDomOrigen->toPlainText().startsWith(QStringLiteral("AV. UNO # 10, COL. CENTRO")))
        << u->mmoDomOrigen->toPlainText().toStdString();
    EXPECT_TRUE(u->mmoDomOrigen->toPlainText().endsWith(QStringLiteral(" C.P. 64000")));
    EXPECT_EQ(w->UbicacionOrigen.colonia, QStringLiteral("CENTRO"));

    // Opened again on the chosen location; picked, changed and saved under the same id.
    d = abreUbicacion();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->ui->cbxNumUbicacion->currentIndex(), 1);
    EXPECT_EQ(d->ui->edtCalle->text(), QString());
    emit d->ui->cbxNumUbicacion->activated(1);
    EXPECT_EQ(d->ui->edtCalle->text(), QStringLiteral("AV. UNO"));
    EXPECT_EQ(d->ui->btnGuardar->text(), QStringLiteral("Modificar"));
    EXPECT_EQ(d->IDUbicacion, id);
    d->ui->edtCalle->setText(QStringLiteral("AV. DOS"));
    d->ui->cbxColonia->setEditText(QStringLiteral("CENTRO"));
    guarda(d);
    ASSERT_EQ(dlg->texts(), QStringList());
    // The write replaces the location under its number (a new row id).
    EXPECT_GT(w->IDUbicacionOrigen, 0);
    EXPECT_EQ(w->UbicacionOrigen.numUbicacion, 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"clientes ubicaciones\" WHERE idcliente = :c"),
                  {{"c", w->IDRemitente}}),
              1);
    EXPECT_TRUE(u->mmoDomOrigen->toPlainText().startsWith(QStringLiteral("AV. DOS # 10")));

    // Entry 0 again: a new location with the next number.
    d = abreUbicacion();
    ASSERT_TRUE(d);
    d->ui->cbxNumUbicacion->setCurrentIndex(0);
    emit d->ui->cbxNumUbicacion->activated(0);
    EXPECT_EQ(d->ui->edtNumUbicacion->text(), QStringLiteral("2"));
    EXPECT_EQ(d->IDUbicacion, 0);
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
