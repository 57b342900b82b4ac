// The nómina panels of the payment window on the demo firm: a weekly and a
// fortnightly period paid by one payment each, their balances back to 0 and
// the cargo to each kind's wages subaccount; a period paid already is
// refused with its message; the checks of a row as a table.
#include "payments/Nominas.h"
#include "payments/TfrmNominas.h"
#include "tests/payments/VentanaChequesFixture.h"

#include "platform/ui/Grid.h"
#include "ui_TfrmAltaChequesCFDI.h"
#include "ui_TfrmNominas.h"

using qv::Currency;
using namespace qv::payments;

namespace qv::test {
namespace {

TEST(RevisaNominas, EachFaultWithItsSentence) {
    const FilaNomina buena{QStringLiteral("Semana 24"), pesos("5000"), pesos("5000"), pesos("5000"), 7};
    struct Caso {
        const ClaseNomina &clase;
        std::function<void(FilaNomina &, int &)> cambia;
        const char *mensaje;
    };
    const Caso casos[] = {
        {ClaseNomina::Semanal(), [](FilaNomina &, int &) {}, ""},
        {ClaseNomina::Semanal(), [](FilaNomina &, int &c) { c = 0; },
         "No está la subcuenta de Sueldos semanales (Incentivos por pagar)"},
        {ClaseNomina::Quincenal(), [](FilaNomina &, int &c) { c = 0; },
         "No está la subcuenta de Sueldos quincenales (Incentivos por pagar)"},
        {ClaseNomina::Semanal(), [](FilaNomina &f, int &) { f.idNomina = 0; },
         "No se encontró el periodo de nómina: Semana 24"},
        {ClaseNomina::Semanal(), [](FilaNomina &f, int &) { f.importe = pesos("5000.01"); },
         "El importe a pagar a la nómina no debe ser mayor al saldo: Semana 24"},
        {ClaseNomina::Quincenal(), [](FilaNomina &f, int &) { f.importe = pesos("5000.01"); },
         "El importe a pagar de la nómina, no debe ser mayor al saldo: Semana 24"},
        {ClaseNomina::Semanal(),
         [](FilaNomina &f, int &) {
             f.importe = Currency();
             f.idNomina = 0;
         },
         ""},
    };
    for (const Caso &k : casos) {
        FilaNomina f = buena;
        int cuenta = 9;
        k.cambia(f, cuenta);
        EXPECT_EQ(RevisaNominas(k.clase, {f}, cuenta), QString::fromUtf8(k.mensaje)) << k.mensaje;
    }
}

class VentanaNominas : public VentanaCheques {
public:
    int nomina(const char *tipo, int numero, const char *periodo, const char *total) {
        const int id =
            f().AltaNominas(1, 1, 2024, 6, QString::fromUtf8(tipo), numero, QString::fromUtf8(periodo), pesos(total),
                            QDate(2024, 6, 15).startOfDay(), 0, 0, Currency(), QStringLiteral("ADMIN"));
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    TfrmNominas *abreNominas(const char *importe, const char *tipo) {
        abre();
        encabezado(importe);
        elige(u()->cbxTituloOperacion, QStringLiteral("Nóminas"));
        elige(u()->cbxTipoOperacion, QString::fromUtf8(tipo));
        auto *p = dynamic_cast<TfrmNominas *>(w->PanelDe(QString::fromUtf8(tipo)));
        EXPECT_TRUE(p && p->isVisibleTo(w));
        return p;
    }
    Currency saldoNomina(int id) {
        return Currency::fromRaw(
            uno(QStringLiteral("SELECT saldoapagar FROM vista_nominas_datos_principales WHERE idnomina = :n"),
                {{"n", id}}));
    }
};

TEST_F(VentanaNominas, EachKindPaysItsPeriodsAgainstItsWagesSubaccount) {
    struct Caso {
        const char *kind, *tipo, *periodo, *subcuenta;
    };
    const Caso casos[] = {{"Nóminas Semanales", "Semana", "Semana 24", "Sueldos semanales"},
                          {"Nóminas Quincenales", "Quincena", "Quincena 12", "Sueldos quincenales"}};
    int numero = 24;
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.kind);
        const int id = nomina(k.tipo, numero++, k.periodo, "5000");
        if (w) delete w.data();
        TfrmNominas *n = abreNominas("5000", k.kind);
        ASSERT_NE(n, nullptr);
        QListWidget *l = n->ui->lbxNominas;
        const auto items = l->findItems(QString::fromUtf8(k.periodo), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.first()->setSelected(true);
        n->ui->btnSeleccionarNom->click();
        EXPECT_EQ(n->ui->grdNominas->cell(4, 1), QStringLiteral("5,000.00"));
        EXPECT_EQ(u()->edtSaldoCH->text(), QStringLiteral("0.00"));
        dlg->answer(qv::ui::Answer::Yes).answer(qv::ui::Answer::Yes);
        u()->btnGuardar->click();
        EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se registró exitosamente el cheque"));
        const int cheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques")));
        const int cuenta = f().IDSubCuentaPorNomFijo(f().IDCuentaPorNomFijo(QStringLiteral("INCENTIVOS POR PAGAR")),
                                                     QString::fromUtf8(k.subcuenta));
        EXPECT_EQ(movido(cheque, "Cargo", cuenta), pesos("5000"));
        EXPECT_EQ(saldoNomina(id), Currency());

        // Listed again by hand, the settled period is refused with its message.
        n->lbxNominasID.add(QString::number(id));
        n->ui->lbxNominas->addItem(QString::fromUtf8(k.periodo));
        n->ui->lbxNominas->item(n->ui->lbxNominas->count() - 1)->setSelected(true);
        n->ui->btnSeleccionarNom->click();
        EXPECT_EQ(dlg->texts().last(), QStringLiteral("El periodo de nómina: ") + QString::fromUtf8(k.periodo) +
                                           QStringLiteral(" ya está pagado."));
    }
}

}  // namespace
}  // namespace qv::test
