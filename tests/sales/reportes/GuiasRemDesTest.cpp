// The waybills of a shipper or consignee: the customer found by number only
// among the customers of the window's type, the list of his waybills
// (electronic first, the highest number first) with the first shown at once,
// the addresses built piece by piece, the six package lines the grid holds,
// the hand-back of the customer search and "Limpiar pantalla".
#include "platform/ui/Grid.h"
#include "parties/TfrmBusquedaClientes.h"
#include "sales/reportes/TfrmRepGuiasporRemDes.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/facturas/FacturasFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmRepGuiasporRemDes.h"

#include <QPointer>
#include <QTest>

using qv::test::money;

namespace {

// Drives the waybill window from the outside: it sets the customer type, types a number or hands a
// customer over, then reads back the fields, the combos and the package grid. SetUp() stores three
// customers and three waybills and keeps their ids, which the tests compare with what the window
// selected. abre() has to come before numero(), because it creates the window that w points to.
// The scripted dialogs in dlg hold the messages the window showed, so a test can check their text
// or that there were none.
class GuiasRemDes : public qv::test::Facturas {
protected:
    void SetUp() override {
        Facturas::SetUp();
        // A skip raised in the base SetUp() only leaves that function, so it has to be asked for
        // again here. Without this return the inserts below would run on a fixture that is not
        // ready.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        pesos = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
        // Number 9601 goes to two customers of different type, so a lookup by number alone would
        // be ambiguous. The three addresses also differ in what they lack: the first is complete,
        // the second has only a street, the third has no colony. A postal code of 0 means that
        // none is printed.
        remitente = alta(9601, "Remitente", " ADN009601AB1", "ACEROS DEL NORTE SA", "Av. Juárez", "120", "Centro", 64000);
        destinatario = alta(9601, "Destinatario", " BOC009601AB1", "BODEGAS DE OCCIDENTE SA", "Calle 5", "", "", 0);
        otroDest = alta(9602, "Destinatario", " ASU009602AB1", "ALMACENES DEL SUR SA", "Norte 8", "3", "", 44100);
        const int mty = int(uno("SELECT idciudad FROM ciudades WHERE claveciudad = 'MTY'"));
        const int gdl = int(uno("SELECT idciudad FROM ciudades WHERE claveciudad = 'GDL'"));
        const int porCobrar = int(uno("SELECT idtipocobro FROM \"tipos cobro\" WHERE numtipocobro = 2"));
        // Two electronic waybills and one printed, all of the shipper; the
        // last one to another consignee.
        struct G {
            qint64 numero;
            bool electronica;
            int destino;
            // Seven, one and two lines: one more than the grid holds, a single one, and a short
            // list that the first test shows right after the long one.
            int bultos;
        } guias[] = {{61001, true, destinatario, 7}, {61003, true, destinatario, 1}, {61009, false, otroDest, 2}};
        // 61009 has the highest number but is the printed one, so ordering by number alone would
        // put it first. The expected order 61003, 61001, 61009 therefore depends on both sort
        // keys.
        for (const G &x : guias) {
            Tfunc::FacturaMaestro m = maestro(x.numero, "G", "116");
            m.esElectronica = x.electronica;
            // The day comes from the number: 61003 - 61000 = 3 gives 3 August 2024. A new waybill
            // needs a number from 61001 to 61031 for the date to be valid.
            m.fechaFactura = QDateTime(QDate(2024, 8, int(x.numero - 61000)), QTime(9, 0));
            const int id = f().AltaFacturaMaestro(m);
            // A fatal failure in SetUp() keeps GoogleTest from running the test body, so no test
            // starts with half of the waybills.
            ASSERT_GT(id, 0) << f().MensajeError.toStdString();
            ids[x.numero] = id;
            Tfunc::Flete fl;
            fl.idRemitente = remitente;
            fl.idDestinatario = x.destino;
            fl.idOrigen = mty;
            fl.idDestino = gdl;
            fl.idTipoCobro = porCobrar;
            fl.descRemisiones = QStringLiteral("REM %1").arg(x.numero);
            ASSERT_GT(f().AltaFacturaTrans(id, fl, QStringLiteral("prueba")), 0) << f().MensajeError.toStdString();
            for (int b = 1; b <= x.bultos; ++b)
                ASSERT_GT(f().AltaFacturaTransDet(id, QString::number(b), QStringLiteral("Caja"),
                                                  QStringLiteral("Bulto %1").arg(b), QStringLiteral("prueba")),
                          0)
                    << f().MensajeError.toStdString();
        }
    }
    // Also runs after a skipped SetUp(), when w and dlg are still null. The window is deleted
    // first, while the scripted dialogs and the base fixture still exist.
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        Facturas::TearDown();
    }
    // Stores one customer and returns its id. It returns a value, so it can't use ASSERT; a failed
    // insert is reported and the setup goes on with the id it got. Name and street are read as
    // UTF-8 and may carry accents, while the other texts are read as Latin-1 and have to stay
    // plain ASCII.
    int alta(int numero, const char *tipo, const char *rfc, const char *nombre, const char *calle, const char *numExt, const char *col,
             int cp) {
        Tfunc::Cliente c;
        c.numCliente = numero;
        c.idMoneda = pesos;
        c.nomCliente = c.paterno = QString::fromUtf8(nombre);
        c.rfc = QString::fromLatin1(rfc);
        c.tipoPersona = QStringLiteral("Moral");
        c.tipoCliente = QString::fromLatin1(tipo);
        c.domicilio = QString::fromUtf8(calle);
        c.numExterior = QString::fromLatin1(numExt);
        c.colonia = QString::fromLatin1(col);
        c.codigoPostal = cp;
        c.fechaRegistro = QDateTime(QDate(2024, 1, 2), QTime(9, 0));
        c.idEmpresa = 1;
        c.idSucursal = 1;
        const int id = f().AltaClientes(c);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // The type is assigned after the constructor has run, so whatever depends on it, such as the
    // label the tests read next, can't be settled in the constructor.
    void abre(const char *tipo) {
        w = new TfrmRepGuiasporRemDes;
        w->TipoCliente = QString::fromLatin1(tipo);
        w->show();
    }
    // Setting the text alone is not the user's entry; the Return key is what sets off the search.
    // Focus is put on the field first, so that a later check of focusWidget() shows a real move.
    void numero(const QString &n) {
        w->ui->edtNumRemDes->setText(n);
        w->ui->edtNumRemDes->setFocus();
        QTest::keyClick(w->ui->edtNumRemDes, Qt::Key_Return);
    }
    QStringList lista(QComboBox *c) const {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    // A QPointer turns null if the window is deleted elsewhere, which keeps TearDown() from
    // deleting it twice.
    QPointer<TfrmRepGuiasporRemDes> w;
    int pesos = 0, remitente = 0, destinatario = 0, otroDest = 0;
    QMap<qint64, int> ids;
};

TEST_F(GuiasRemDes, ShipperByNumberListsElectronicFirstAndShowsTheFirst) {
    abre("Remitente");
    EXPECT_EQ(w->ui->lblRemDes->text(), QStringLiteral("Remitente"));
    numero(QStringLiteral("9601"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(w->IDClienteSel, remitente);
    EXPECT_EQ(w->NumClienteSel, 9601);
    // The second blank after "R.F.C." belongs to the stored RFC, which begins with one; the window
    // shows it untrimmed.
    EXPECT_EQ(w->ui->edtNombre->text(), QStringLiteral("ACEROS DEL NORTE SA, R.F.C.  ADN009601AB1"));
    EXPECT_EQ(lista(w->ui->cbxNumGuia), (QStringList{"61003", "61001", "61009"}));
    // The two combos run in parallel: the same index gives the number in one and the database id
    // in the other, so both have to be in the same order.
    EXPECT_EQ(lista(w->ui->cbxIDGuia),
              (QStringList{QString::number(ids[61003]), QString::number(ids[61001]), QString::number(ids[61009])}));
    // focusWidget() gives the child that last took the focus within the window, so this holds even
    // if the test window is not the active one.
    EXPECT_EQ(w->focusWidget(), w->ui->cbxNumGuia);
    // The first is shown at once.
    EXPECT_EQ(w->IDGuiaSel(), ids[61003]);
    EXPECT_EQ(w->ui->dtpFecha->date(), QDate(2024, 8, 3));
    EXPECT_EQ(w->ui->edtIVA->text(), QStringLiteral("16.00"));
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("116.00"));
    // Two blanks after the shipper's number, one after the consignee's.
    EXPECT_EQ(w->ui->edtNomRemitente->text(), QStringLiteral("9601  ACEROS DEL NORTE SA"));
    EXPECT_EQ(w->ui->edtNomDestinatario->text(), QStringLiteral("9601 BODEGAS DE OCCIDENTE SA"));
    EXPECT_EQ(w->ui->edtDirRemitente->text(), QStringLiteral("Av. Juárez # 120, Col. Centro C.P. 64000"));
    EXPECT_EQ(w->ui->edtDirDestinatario->text(), QStringLiteral("Calle 5"));
    EXPECT_EQ(w->ui->edtCiudadRem->text(), QStringLiteral("Monterrey"));
    EXPECT_EQ(w->ui->edtCiudadDest->text(), QStringLiteral("Guadalajara"));
    EXPECT_EQ(w->ui->edtObservaciones->text(), QStringLiteral("REM 61003"));
    EXPECT_EQ(w->ui->edtTipoCobro->text(), QStringLiteral("2  Por cobrar"));
    qv::ui::Grid *g = w->ui->grdBultos;
    // Row 0 is the heading, so the first package is in row 1; its leading cell stays empty.
    EXPECT_EQ(g->rowTexts(1), (QStringList{"", "1", "Caja", "Bulto 1"}));
    EXPECT_TRUE(g->rowTexts(2).join(QString()).isEmpty());

    // The waybill with seven package lines shows the first six.
    w->ui->cbxNumGuia->setCurrentIndex(1);
    // The handler is called directly, so the fields are refreshed for the new index whichever
    // signal is connected to it.
    w->cbxNumGuiaChange();
    EXPECT_EQ(w->IDGuiaSel(), ids[61001]);
    EXPECT_EQ(w->NumGuiaSel(), 61001);
    // One heading row plus six package rows. cell() takes the column first, so cell(3, 6) is the
    // description in the last row.
    ASSERT_EQ(g->rowCount(), 7);
    EXPECT_EQ(g->cell(3, 6), QStringLiteral("Bulto 6"));
    // The third: another consignee, whose address has no colony.
    w->ui->cbxNumGuia->setCurrentIndex(2);
    w->cbxNumGuiaChange();
    EXPECT_EQ(w->ui->edtDirDestinatario->text(), QStringLiteral("Norte 8 # 3 C.P. 44100"));
    EXPECT_EQ(g->cell(3, 2), QStringLiteral("Bulto 2"));
    // The waybill shown before filled six rows and this one has two, so an empty row 3 proves that
    // the old lines were cleared.
    EXPECT_TRUE(g->cell(3, 3).isEmpty());
}

TEST_F(GuiasRemDes, ConsigneeModeFindsOnlyConsigneesAndTheirWaybills) {
    abre("Destinatario");
    EXPECT_EQ(w->ui->lblRemDes->text(), QStringLiteral("Destinatario"));
    numero(QStringLiteral("9602"));
    EXPECT_EQ(w->IDClienteSel, otroDest);
    EXPECT_EQ(lista(w->ui->cbxNumGuia), QStringList{"61009"});
    // 9601 is a shipper and a consignee: the consignee is the one found.
    numero(QStringLiteral("9601"));
    EXPECT_EQ(w->IDClienteSel, destinatario);
    EXPECT_EQ(lista(w->ui->cbxNumGuia), (QStringList{"61003", "61001"}));
}

TEST_F(GuiasRemDes, UnknownNumberEmptiesTheNameAndSendsFocusToTheSearch) {
    abre("Remitente");
    numero(QStringLiteral("9601"));
    // Fixes the starting point: the combo has to be filled for its emptying below to mean
    // anything.
    ASSERT_EQ(w->ui->cbxNumGuia->count(), 3);
    // A consignee number typed in shipper mode is not found.
    numero(QStringLiteral("9602"));
    EXPECT_EQ(w->IDClienteSel, 0);
    EXPECT_TRUE(w->ui->edtNombre->text().isEmpty());
    EXPECT_EQ(w->ui->cbxNumGuia->count(), 0);
    EXPECT_EQ(w->focusWidget(), w->ui->btnBuscaCteRem);
    // The waybill shown before stays until "Limpiar pantalla".
    EXPECT_EQ(w->ui->edtTotal->text(), QStringLiteral("116.00"));
    // Not a whole number: the conversion message and nothing changes.
    numero(QStringLiteral("96x"));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'96x' no es un valor entero válido"));
    // The number typed last, 9602, is kept although no customer was found for it; the failed
    // conversion of "96x" leaves it as it was.
    EXPECT_EQ(w->NumClienteSel, 9602);

    w->ui->btnLimpiar->click();
    EXPECT_EQ(w->IDClienteSel, 0);
    EXPECT_EQ(w->IDGuiaSel(), 0);
    EXPECT_TRUE(w->ui->edtTotal->text().isEmpty());
    EXPECT_TRUE(w->ui->edtNomRemitente->text().isEmpty());
    // 1 January 1900 is the date the window shows when no waybill is selected.
    EXPECT_EQ(w->ui->dtpFecha->date(), QDate(1900, 1, 1));
    EXPECT_TRUE(w->ui->grdBultos->rowTexts(1).join(QString()).isEmpty());
    // The clearing leaves the search field alone, even with a text that is not a number.
    EXPECT_EQ(w->ui->edtNumRemDes->text(), QStringLiteral("96x"));
}

TEST_F(GuiasRemDes, CustomerSearchHandsTheCustomerBack) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepGuiasporRemDes")));
    abre("Remitente");
    w->ui->btnBuscaCteRem->click();
    QPointer<TfrmBusquedaClientes> b = frmBusquedaClientes;
    ASSERT_TRUE(b);
    // This key travels with the search and comes back in ClienteDevuelto::origen, where
    // RecibeCliente() uses it to tell its own answer from another window's.
    EXPECT_EQ(b->Origen, QStringLiteral("Guias por RemDes"));
    EXPECT_EQ(b->IDMoneda, pesos);
    EXPECT_EQ(b->TipoCliente, QStringLiteral("Remitente"));
    EXPECT_TRUE(b->windowTitle().endsWith(QStringLiteral("  -  BÚSQUEDA DE REMITENTE")));
    ClienteDevuelto c;
    c.origen = QStringLiteral("Guias por RemDes");
    c.idCliente = remitente;
    c.numCliente = 9601;
    c.nomCliente = QStringLiteral("ACEROS DEL NORTE SA");
    c.rfcCliente = QStringLiteral(" ADN009601AB1");
    // Stands in for a choice made in the search window. It has to end in the same state as typing
    // the number: customer selected, three waybills listed and the first one shown.
    w->RecibeCliente(c);
    EXPECT_EQ(w->IDClienteSel, remitente);
    EXPECT_EQ(w->ui->edtNumRemDes->text(), QStringLiteral("9601"));
    EXPECT_EQ(w->ui->edtNombre->text(), QStringLiteral("ACEROS DEL NORTE SA, R.F.C.  ADN009601AB1"));
    EXPECT_EQ(w->ui->cbxNumGuia->count(), 3);
    EXPECT_EQ(w->IDGuiaSel(), ids[61003]);
    // Another caller's key writes nothing.
    c.origen = QStringLiteral("Consecutivo Facturas");
    // The id is changed together with the key; with the old id an accepted answer would look the
    // same as an ignored one.
    c.idCliente = otroDest;
    w->RecibeCliente(c);
    EXPECT_EQ(w->IDClienteSel, remitente);
    // The search window is not owned by the fixture, so it is deleted here unless it has already
    // gone.
    if (b) delete b.data();
}

}  // namespace
