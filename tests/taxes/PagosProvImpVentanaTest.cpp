// The tax-payment status window: a withholding month typed and saved
// without a key, refused once saved, changed and saved again after the
// accountant's key, and the key refused when wrong.
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepPagosProvImp.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepPagosProvImp.h"

#include <QPointer>

namespace {

class PagosProvImpVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        dbm().ClaveModificar = QStringLiteral("Contador1");
        w = new TfrmRepPagosProvImp;
        w->show();
        w->ui->edtEjercicio->setText(QStringLiteral("2025"));
        w->ui->btnEjecutar->click();
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    ModeloRejilla *m() const { return TfrmRepPagosProvImp::Modelo(w->ui->grdImpuestos); }
    bool escribe(int fila, int col, const char *texto) {
        return m()->setData(m()->index(fila, col), QString::fromUtf8(texto), Qt::EditRole);
    }
    qint64 guardado(const char *columna) {
        return uno(QStringLiteral("SELECT %1 FROM impuestos i JOIN \"tipos impuesto\" t ON t.idtipoimpuesto = "
                                  "i.idtipoimpuesto WHERE t.tipoimpuesto = 'Ret. Sal' AND i.ejercicio = 2025 AND "
                                  "i.mes = 1")
                       .arg(QString::fromLatin1(columna)));
    }
    static constexpr int kEneroSalarios = 47;
    QPointer<TfrmRepPagosProvImp> w;
};

TEST_F(PagosProvImpVentana, UnaRetencionGuardadaSoloCambiaConLaClaveDelContador) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepPagosProvImp")));
    EXPECT_EQ(m()->celda(0, 45), QStringLiteral("RET. ISR POR SALARIOS PAGADAS"));
    // The own taxes take no typing.
    EXPECT_FALSE(escribe(4, 2, "100"));
    ASSERT_TRUE(escribe(kEneroSalarios, 1, "Normal"));
    ASSERT_TRUE(escribe(kEneroSalarios, 2, "1,000.00"));
    ASSERT_TRUE(escribe(kEneroSalarios, 9, "50"));
    EXPECT_EQ(m()->celda(7, kEneroSalarios), QStringLiteral("1,000.00"));
    EXPECT_EQ(m()->celda(13, kEneroSalarios), QStringLiteral("1,050.00"));
    EXPECT_EQ(m()->celda(TfrmRepPagosProvImp::kColMarca, kEneroSalarios), QStringLiteral("Modifica"));
    EXPECT_FALSE(escribe(kEneroSalarios, 8, "diez"));
    EXPECT_EQ(dlg->lastText(), QStringLiteral("'diez' no es un valor numérico válido."));

    w->ui->btnGuardar->click();
    EXPECT_FALSE(m()->celda(TfrmRepPagosProvImp::kColId, kEneroSalarios).isEmpty());
    EXPECT_EQ(guardado("totalcontribuciones"), 10500000);
    EXPECT_EQ(guardado("recargos"), 500000);

    // Saved: no typing without the key, nor with a wrong one.
    EXPECT_FALSE(escribe(kEneroSalarios, 2, "1,500.00"));
    dlg->answerInput(QStringLiteral("contador1"));
    w->ui->btnModificar->click();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La clave no es correcta"));
    EXPECT_FALSE(w->EsModificable);
    EXPECT_FALSE(escribe(kEneroSalarios, 2, "1,500.00"));

    dlg->answerInput(QStringLiteral("Contador1"));
    w->ui->btnModificar->click();
    EXPECT_TRUE(w->EsModificable);
    EXPECT_TRUE(w->ui->stxEsModificable->isVisible());
    ASSERT_TRUE(escribe(kEneroSalarios, 2, "1,500.00"));
    w->ui->btnGuardar->click();
    EXPECT_EQ(guardado("totalimpuesto"), 15000000);
    EXPECT_EQ(guardado("COUNT(*)"), 1);
    // One successful save locks the window again.
    EXPECT_FALSE(w->EsModificable);
    EXPECT_FALSE(escribe(kEneroSalarios, 2, "9"));

    // A new run shows the saved month.
    w->ui->btnCancelar->click();
    w->ui->btnEjecutar->click();
    EXPECT_EQ(m()->celda(2, kEneroSalarios), QStringLiteral("1,500.00"));
    EXPECT_EQ(m()->celda(13, kEneroSalarios), QStringLiteral("1,550.00"));
    EXPECT_EQ(m()->fondo(5, kEneroSalarios), QColor(216, 228, 248));
}

}  // namespace
