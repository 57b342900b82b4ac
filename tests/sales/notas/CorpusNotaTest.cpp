// The credit notes of the CFDI corpus, captured in the window over the two
// stamped invoices of the fixture, saved, sealed with the SAT's test CSD at a
// stopped clock and sent to the local provider: the sealed document it
// receives and the window's original string are the corpus's bytes (see
// CorpusCfdi.h).  Both versions, withholdings and an exempt account, each
// relating both invoices.
#include "sales/notas/TfrmAltaNotaElecV33.h"
#include "ui_TfrmAltaNotaElecV33.h"
// (the form first: the fixture drives its controls)
#include "NotaFixture.h"

#include "platform/ui/Modal.h"
#include "tests/support/CorpusCfdi.h"
#include "tests/support/ServidorPrueba.h"

#include <QDialog>

using namespace qv;
using namespace qv::test;

namespace {

struct CasoCorpusNota {
    const char *nombre, *version;
    bool exenta;
    const char *retIVA, *retISR;  // the lines' withholding rates, when any
    const char *tipoCambio = nullptr;  // a dollar note: the invoices A3 and A4 in dollars, at this rate
};

void PrintTo(const CasoCorpusNota &c, std::ostream *os) {
    *os << c.nombre;
}

class CorpusNota : public NotaTest, public ::testing::WithParamInterface<CasoCorpusNota> {
protected:
    void SetUp() override {
        NotaTest::SetUp();
        if (IsSkipped()) return;
        timbraConProveedor(servidor.url());
    }
    prueba::ServidorPrueba servidor{[](const prueba::PeticionHttp &p) {
        return prueba::respuestaTimbrado(p, QStringLiteral("5FB2822E-396D-4725-8521-CDC4BDD20CCF"));
    }};
};

TEST_P(CorpusNota, SealedDocumentAndOriginalStringAreTheCorpus) {
    const CasoCorpusNota &c = GetParam();
    if (c.exenta) {
        exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET esexenta = 1 WHERE idcuentacontable = %1")
                 .arg(idCuenta));
        cuentaExenta = true;
    }
    exec(QStringLiteral("UPDATE \"empresas folios\" SET version = '%1' WHERE nomcomprobante = 'Nota CFD'")
             .arg(QString::fromLatin1(c.version)));
    QString primera = QStringLiteral("1"), segunda = QStringLiteral("2");
    if (c.tipoCambio) {
        // Two stamped invoices of 2,000.00 and 1,000.00 dollars with their IVA.
        for (const auto &[numero, subtotal] : {std::pair{3, 2000}, std::pair{4, 1000}}) {
            const int id = factura(numero, subtotal * K, subtotal * 16 / 100 * K,
                                   QStringLiteral("AAAAAAAA-1111-4111-8111-00000000000%1").arg(numero));
            exec(QStringLiteral("UPDATE facturas SET idmoneda = (SELECT idmoneda FROM monedas WHERE nummoneda = 2), "
                                "tipocambio = 180000000000 WHERE idfactura = %1")
                     .arg(id));
        }
        primera = QStringLiteral("3");
        segunda = QStringLiteral("4");
    }
    TfrmAltaNotaElecV33 *w = abre(false, c.version);
    ASSERT_NE(w, nullptr);
    capturaCabecera(w);
    linea(w, primera, "1000", "1", c.retIVA, c.retISR);
    linea(w, segunda, c.tipoCambio ? "500.25" : "500", "1", c.retIVA, c.retISR);
    if (c.tipoCambio) {
        ASSERT_EQ(w->TipoMoneda, QStringLiteral("Dólares")) << dlg->texts().join(QLatin1Char('|')).toStdString();
        w->ui->edtTipoCambio->setText(QString::fromLatin1(c.tipoCambio));
    }
    dlg->clear();
    {
        ui::ScopedModalDriver cierra([](QDialog &d) { d.reject(); });
        dlg->answerInput(satCsd().password);
        guarda(w);
    }
    ASSERT_EQ(servidor.peticiones().size(), 1) << dlg->texts().join(QLatin1Char('|')).toStdString();
    comparaConCorpus(QString::fromLatin1(c.nombre), documentoEnviado(servidor), w->CadenaOriginal);
}

const CasoCorpusNota kCasosCorpusNota[] = {
    {"nota-40", "4.0", false, nullptr, nullptr},
    {"nota-33", "3.3", false, nullptr, nullptr},
    {"nota-40-exenta", "4.0", true, nullptr, nullptr},
    {"nota-40-retenciones", "4.0", false, "10.6667", "10"},
    {"nota-40-dolares", "4.0", false, nullptr, nullptr, "19.25"},
    {"nota-33-dolares", "3.3", false, nullptr, nullptr, "19.25"},
};

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusNota, ::testing::ValuesIn(kCasosCorpusNota),
                         [](const ::testing::TestParamInfo<CasoCorpusNota> &i) {
                             return QString::fromLatin1(i.param.nombre).remove(QLatin1Char('-')).toStdString();
                         });

}  // namespace
