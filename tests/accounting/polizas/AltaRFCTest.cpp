// The RFC register dialog: the save checks, registering and correcting, the
// stored form of a company's RFC and the hand-back to the opener on close.
#include "accounting/polizas/ReceptorRFC.h"
#include "accounting/polizas/TfrmAltaRFC.h"
#include "tests/accounting/polizas/PolizasFixture.h"
#include "ui_TfrmAltaRFC.h"

#include <QPointer>

namespace {

// Stands in for the window that opens the dialog. AltaRFC::abre passes it to the dialog's
// constructor, and on close the dialog calls RecibeRFC; the results pile up in arrival order, so a
// test can check how many came back as well as what they hold.
class Opener : public QWidget, public ReceptorRFC {
public:
    void RecibeRFC(const RFCDevuelto &r) override { recibidos.push_back(r); }
    std::vector<RFCDevuelto> recibidos;
};

class AltaRFC : public qv::test::PolizasDb {
protected:
    void SetUp() override {
        PolizasDb::SetUp();
        // The base set-up may have marked the test as skipped, but that return ends only the base
        // method. Leaving here keeps opener and w null, which TearDown accepts.
        if (IsSkipped()) return;
        opener = std::make_unique<Opener>();
    }
    void TearDown() override {
        // The dialog goes before its opener and before the base fixture is torn down. The QPointer
        // reads null if the dialog is already destroyed, so it is not deleted twice.
        if (w) delete w.data();
        opener.reset();
        PolizasDb::TearDown();
    }
    // Origen, TipoPersona and RFCPropuesto must be set before show(): once abre returns, a
    // proposed RFC that is already stored has been looked up and its data filled in.
    TfrmAltaRFC *abre(const QString &tipo = {}, const QString &propuesto = {}) {
        w = new TfrmAltaRFC(opener.get());
        w->Origen = QStringLiteral("Poliza Diario");
        w->TipoPersona = tipo;
        w->RFCPropuesto = propuesto;
        w->show();
        return w;
    }
    // Compares the whole text, so a leading blank counts as part of the RFC.
    qint64 registros(const QString &rfc) {
        return uno(QStringLiteral("SELECT COUNT(*) FROM rfc WHERE rfc = :r"), {{"r", rfc}});
    }
    std::unique_ptr<Opener> opener;
    QPointer<TfrmAltaRFC> w;
};

TEST_F(AltaRFC, SaveChecks) {
    // tipo is the index in the person type list: 0 nothing chosen, 1 an individual with 13
    // characters, 2 a company with 12. The RFC goes into both edit boxes, and tipo decides which
    // one is judged.
    struct Caso {
        int tipo;
        const char *rfc, *paterno, *razon, *mensaje;
    };
    const Caso casos[] = {
        {0, "", "", "", "Seleccione el tipo de persona"},
        {1, "ABCD800101", "PEREZ", "", "Capture correctamente el rfc"},  // 10 characters
        {1, "ABCD800101XY1", "", "", "Capture el nombre o razón social del proveedor"},
        {2, "AB800101XY1", "", "EMPRESA", "Capture correctamente el rfc"},
        {2, "ABC800101XY1", "", "", "Capture el nombre o razón social del proveedor"},
    };
    // Counted first, so the comparison at the end shows that no rejected case wrote a row,
    // whatever the table held before.
    const qint64 antes = uno(QStringLiteral("SELECT COUNT(*) FROM rfc"));
    abre();
    for (const Caso &c : casos) {
        // One dialog serves all the cases, so the messages are emptied and each field is set
        // again; a leftover surname would hide the missing name check.
        dlg->clear();
        w->ui->cbxTipoPersona->setCurrentIndex(c.tipo);
        w->ui->edtRFCFisica->setText(QString::fromUtf8(c.rfc));
        w->ui->edtRFCMoral->setText(QString::fromUtf8(c.rfc));
        w->ui->edtAPaterno->setText(QString::fromUtf8(c.paterno));
        w->ui->edtAMaterno->clear();
        w->ui->edtNombres->clear();
        w->ui->edtRazonSocial->setText(QString::fromUtf8(c.razon));
        w->ui->btnGuardar->click();
        // The whole list is compared, so a save must stop at its first failed check: the first
        // case lacks everything and still gives one message.
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)}) << c.rfc;
    }
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM rfc")), antes);
}

TEST_F(AltaRFC, CompanyRfcIsStoredWithALeadingBlankAndHandedBack) {
    abre(QStringLiteral("Moral"));
    EXPECT_TRUE(w->ui->pnlPersonaMoral->isVisibleTo(w));
    w->ui->edtRFCMoral->setText(QStringLiteral("QVA010203AB9"));
    // Called directly, as setText() does not send a key press.
    w->edtRFCMoralKeyPress();
    EXPECT_TRUE(w->RFCPropuesto.isEmpty());  // not registered: nothing to hand back yet
    w->ui->edtRazonSocial->setText(QStringLiteral("QUORVANTA PRUEBAS"));
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se registró exitosamente el RFC")});
    // The 12 characters typed are stored as 13, with a blank in front.
    EXPECT_EQ(registros(QStringLiteral(" QVA010203AB9")), 1);
    EXPECT_EQ(w->RFCPropuesto, QStringLiteral(" QVA010203AB9"));
    w->close();
    // An ASSERT, because element 0 is read next.
    ASSERT_EQ(opener->recibidos.size(), 1u);
    const RFCDevuelto &r = opener->recibidos[0];
    EXPECT_EQ(r.origen, QStringLiteral("Poliza Diario"));
    EXPECT_GT(r.idRFC, 0);
    EXPECT_EQ(r.rfc, QStringLiteral(" QVA010203AB9"));
    EXPECT_EQ(r.tipoPersona, QStringLiteral("Moral"));
    EXPECT_EQ(r.nombre, QStringLiteral("QUORVANTA PRUEBAS"));
}

TEST_F(AltaRFC, ExistingIndividualIsFoundAndCorrected) {
    // The record must exist before the dialog opens; otherwise the test would go through a new
    // registration instead of a correction.
    ASSERT_GT(f().AltaRFC(QStringLiteral("PEPJ800101XY1"), QStringLiteral("PEREZ PEREZ JUAN CARLOS"),
                          QStringLiteral("Física"), {}, {}, {}, {}, 0, {}, {}, {}, false, false),
              0);
    abre(QStringLiteral("Física"), QStringLiteral("PEPJ800101XY1"));
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("Modificar"));
    EXPECT_FALSE(w->ui->cbxTipoPersona->isEnabled());
    // The stored name is one text, split by words: PEREZ, PEREZ and then JUAN CARLOS. Saving joins
    // the three boxes again, so a new second surname gives PEREZ LOPEZ JUAN CARLOS.
    EXPECT_EQ(w->ui->edtAPaterno->text(), QStringLiteral("PEREZ"));
    EXPECT_EQ(w->ui->edtNombres->text(), QStringLiteral("JUAN CARLOS"));
    w->ui->edtAMaterno->setText(QStringLiteral("LOPEZ"));
    w->ui->btnGuardar->click();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se modificó exitosmente el RFC")});
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM rfc WHERE nombre = 'PEREZ LOPEZ JUAN CARLOS'")), 1);
    w->close();
    ASSERT_EQ(opener->recibidos.size(), 1u);
    EXPECT_EQ(opener->recibidos[0].rfc, QStringLiteral("PEPJ800101XY1"));
    EXPECT_FALSE(opener->recibidos[0].listado);  // only the company lookup marks it listed
}

TEST_F(AltaRFC, ClosingAfterTypingANewRfcHandsBackNone) {
    abre(QStringLiteral("Física"));
    w->ui->edtRFCFisica->setText(QStringLiteral("NUEV900101AA1"));
    w->edtRFCFisicaKeyPress();
    // A widget has focus only while its window is active, and some test platforms never activate
    // one, hence the second condition.
    EXPECT_TRUE(w->ui->edtAPaterno->hasFocus() || !w->isActiveWindow());
    w->close();
    ASSERT_EQ(opener->recibidos.size(), 1u);
    // The opener is called even when nothing was registered; an idRFC of 0 is how it can tell.
    EXPECT_EQ(opener->recibidos[0].idRFC, 0);
    EXPECT_EQ(registros(QStringLiteral("NUEV900101AA1")), 0);
}

}  // namespace
