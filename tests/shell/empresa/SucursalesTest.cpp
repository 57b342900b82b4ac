// The branch window and its search: a new branch, the checks, a change
// confirmed or declined.
#include "EmpresaFixture.h"

#include "shell/empresa/TfrmAltaSucursales.h"
#include "shell/empresa/TfrmBusquedaSucursales.h"
#include "ui_TfrmAltaSucursales.h"
#include "ui_TfrmBusquedaSucursales.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace qv;

namespace {

// Each test starts on a freshly opened branch window for company 1, whose demo data holds a single
// branch, number 1, named MATRIZ PACHUCA. The numbers and counts expected below all follow from
// that one row.
class Sucursales : public test::EmpresaTest {
protected:
    void SetUp() override {
        EmpresaTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested again
        // here: dbm and menu would still be null and no window could be opened.
        if (IsSkipped()) return;
        w = abre<TfrmAltaSucursales>("TfrmAltaSucursales", "  -  ALTA DE SUCURSALES");
        // abre casts its result without a check, so comparing it with the global confirms that
        // both refer to the same window. A fatal failure here also keeps the test body from
        // running.
        ASSERT_EQ(w, frmAltaSucursales);
    }
    // Types into a field and presses Enter, as a user does.
    void teclea(QLineEdit *e, const QString &t) {
        // Focus comes first because the Enter key is expected to move it on from this field.
        e->setFocus();
        e->setText(t);
        QTest::keyClick(e, Qt::Key_Return);
    }
    TfrmAltaSucursales *w = nullptr;
};

}  // namespace

TEST_F(Sucursales, RegistersANewBranchAndProposesTheNextNumber) {
    EXPECT_EQ(w->ui->edtNumSucursal->text(), QStringLiteral("2"));
    teclea(w->ui->edtRazonSocial, QStringLiteral("SUCURSAL TULANCINGO"));
    // focusWidget() gives the window's own focus child, so the check doesn't depend on the window
    // being active on the desktop.
    EXPECT_EQ(w->focusWidget(), w->ui->edtClaveSuc);
    teclea(w->ui->edtClaveSuc, QStringLiteral("TUL"));
    w->ui->edtCodigoPostal->setText(QStringLiteral("43600"));
    w->ui->edtCiudad->setText(QStringLiteral("TULANCINGO"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("La sucursal se registró correctamente")});
    // The country is never typed in this test, yet it must be stored as México. A NULL in any of
    // the joined columns would make the whole string NULL and fail the comparison.
    EXPECT_EQ(texto(QStringLiteral("SELECT clavesucursal || '|' || localidad || '|' || pais || '|' || codigopostal "
                                   "FROM sucursales WHERE idempresa = 1 AND numsucursal = 2")),
              QStringLiteral("TUL|TULANCINGO|México|43600"));
    // The screen is cleared with the next number.
    EXPECT_EQ(w->ui->edtNumSucursal->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->ui->edtRazonSocial->text().isEmpty());
}

// The number shown is a proposal: another user's branch took 2 meanwhile,
// so the save takes the company's next free one (3) and says so; a number
// typed over the proposal that a branch holds is refused, nothing written.
TEST_F(Sucursales, NewBranchTakesTheNextNumberWhenItsProposalWasTaken) {
    ASSERT_EQ(w->ui->edtNumSucursal->text(), QStringLiteral("2"));
    // The only branch moves from 1 to 2 behind the open window. The save must then give 3, one
    // past the highest number, and not the 1 that has just become free.
    ejecuta(QStringLiteral("UPDATE sucursales SET numsucursal = 2 WHERE idempresa = 1 AND numsucursal = 1"));
    w->ui->edtRazonSocial->setText(QStringLiteral("SUCURSAL PACHUCA"));
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(dlg->texts(),
              (QStringList{QStringLiteral("El número 2 ya estaba ocupado: la sucursal se guardó con el número 3."),
                           QStringLiteral("La sucursal se registró correctamente")}));
    EXPECT_EQ(texto(QStringLiteral("SELECT razonsocial FROM sucursales WHERE idempresa = 1 AND numsucursal = 3")),
              QStringLiteral("SUCURSAL PACHUCA"));

    EXPECT_EQ(w->ui->edtNumSucursal->text(), QStringLiteral("4"));
    // The proposal is now 4, so a 2 in the field counts as a number the user chose, and it is
    // refused instead of being replaced.
    w->ui->edtNumSucursal->setText(QStringLiteral("2"));
    w->ui->edtRazonSocial->setText(QStringLiteral("SUCURSAL APAN"));
    // texts() is compared as a whole list, so the two messages of the first save must be dropped
    // first.
    dlg->clear();
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Ya existe una sucursal con ese número registrado. ")});
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM sucursales WHERE razonsocial = 'SUCURSAL APAN'")), 0);
}

TEST_F(Sucursales, ChecksStopTheSaveWithNothingWritten) {
    struct Caso {
        const char *numero, *nombre, *cp, *mensaje, *foco;
    } casos[] = {
        {" ", "NUEVA", "", "La sucursal a registrar debe tener un número asignado", "edtNumSucursal"},
        {"5", "  ", "", "Debe capturar el nombre o razon social de la nueva sucursal", "edtRazonSocial"},
        {"5", "MATRIZ PACHUCA", "", "Ya existe una sucursal con ese nombre registrado. ", nullptr},
        {"1", "OTRA", "", "Ya existe una sucursal con ese número registrado. ", nullptr},
        {"5", "OTRA", "4x", "'4x' no es un número entero válido", nullptr},
    };
    // The window stays open between cases, so all three fields are set every time. Each row is
    // valid except for the one check it aims at: 5 with MATRIZ PACHUCA fails on the name, 1 with
    // OTRA on the number. A null foco leaves the focus unchecked.
    for (const Caso &c : casos) {
        dlg->clear();
        w->ui->edtNumSucursal->setText(QString::fromUtf8(c.numero));
        w->ui->edtRazonSocial->setText(QString::fromUtf8(c.nombre));
        w->ui->edtCodigoPostal->setText(QString::fromUtf8(c.cp));
        QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje)) << c.mensaje;
        if (c.foco) {
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco)) << c.mensaje;
        }
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM sucursales")), 1);
}

TEST_F(Sucursales, ChangesTheBranchChosenInTheSearchOnlyWhenConfirmed) {
    QTest::mouseClick(w->ui->btnBuscarSucursales, Qt::LeftButton);
    ASSERT_NE(frmBusquedaSucursales, nullptr);
    TfrmBusquedaSucursales *b = frmBusquedaSucursales;
    EXPECT_EQ(b->windowTitle(), QStringLiteral("ESCUELA KEMPER URGATE - ALTA SUCURSALES"));
    ASSERT_EQ(b->ui->grdSucursales->rowCount(), 1);
    EXPECT_EQ(b->ui->grdSucursales->item(0, 1)->text(), QStringLiteral("MATRIZ PACHUCA"));
    b->grdSucursalesDblClickCell(0);
    // The search window is destroyed through a deferred delete, which has to be flushed before its
    // global reads null. The pointer b must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmBusquedaSucursales, nullptr);
    EXPECT_EQ(w->IDSucursal, 1);
    EXPECT_EQ(w->ui->edtRazonSocial->text(), QStringLiteral("MATRIZ PACHUCA"));
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("Modificar"));

    w->ui->edtCalle->setText(QStringLiteral("AV. REVOLUCIÓN"));
    // The answer is queued before the click, because the question is raised and answered while the
    // save runs.
    dlg->answer(ui::Answer::No);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se actualizará la información de la sucursal ¿Desea continuar?"));
    EXPECT_EQ(texto(QStringLiteral("SELECT calle FROM sucursales WHERE idsucursal = 1")), QStringLiteral("AV. JUÁREZ"));
    // Declining also lets go of the loaded branch: the window is back to a new one with 2
    // proposed. That is why the branch is loaded and the street typed again below.
    EXPECT_EQ(w->IDSucursal, 0);
    EXPECT_EQ(w->ui->edtNumSucursal->text(), QStringLiteral("2"));

    w->CargaSucursal(1);
    w->ui->edtCalle->setText(QStringLiteral("AV. REVOLUCIÓN"));
    dlg->clear();
    dlg->answer(ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La sucursal se modificó correctamente"));
    EXPECT_EQ(texto(QStringLiteral("SELECT calle FROM sucursales WHERE idsucursal = 1")),
              QStringLiteral("AV. REVOLUCIÓN"));
}
