// The same complement saved through the invoice window (its tab captured,
// "Guardar" clicked) and through the invoice's save handed the document the
// window describes: both leave the same notaries' or foreign-trade rows,
// column by column, each under ids of its own.
#include "ComplementosFixture.h"
#include "sales/factura/GuardadoVentanaFactura.h"
#include "ui_TfrmAltaFacElecV33.h"

#include "documents/GuardadoFactura.h"
#include "tests/support/FilasDocumento.h"

#include <optional>
#include <vector>

using namespace complementos;

namespace {

using Paso = TfrmAltaFacElecV33::PasoGuardado;
using qv::test::TablaDocumento;

QStringList ids(std::initializer_list<const char *> l) {
    QStringList r{QStringLiteral("fechacreado"), QStringLiteral("fechamodificado")};
    for (const char *c : l) r << QString::fromLatin1(c);
    return r;
}

const std::vector<TablaDocumento> &tablasNotarios() {
    static const std::vector<TablaDocumento> t{
        {"facturas notarios", "SELECT * FROM \"facturas notarios\" WHERE idfactura = :v",
         ids({"idfacturanotario", "idfactura"})},
        {"facturas notarios inmuebles",
         "SELECT i.* FROM \"facturas notarios inmuebles\" i JOIN \"facturas notarios\" n ON n.idfacturanotario = "
         "i.idfacturanotario WHERE n.idfactura = :v ORDER BY i.idfacturanotarioinmueble",
         ids({"idfacturanotarioinmueble", "idfacturanotario"})},
        {"facturas notarios enajenantes",
         "SELECT e.* FROM \"facturas notarios enajenantes\" e JOIN \"facturas notarios\" n ON n.idfacturanotario = "
         "e.idfacturanotario WHERE n.idfactura = :v ORDER BY e.idfacturanotarioenajenante",
         ids({"idfacturanotarioenajenante", "idfacturanotario"})},
        {"facturas notarios adquirientes",
         "SELECT a.* FROM \"facturas notarios adquirientes\" a JOIN \"facturas notarios\" n ON n.idfacturanotario = "
         "a.idfacturanotario WHERE n.idfactura = :v ORDER BY a.idfacturanotarioadquiriente",
         ids({"idfacturanotarioadquiriente", "idfacturanotario"})},
    };
    return t;
}

const std::vector<TablaDocumento> &tablasComercioExterior() {
    static const std::vector<TablaDocumento> t{
        {"facturas comext", "SELECT * FROM \"facturas comext\" WHERE idfactura = :v",
         ids({"idfacturacomext", "idfactura"})},
        {"facturas comext detalles",
         "SELECT * FROM \"facturas comext detalles\" WHERE idfactura = :v ORDER BY idfacturacomextdet",
         ids({"idfacturacomextdet", "idfacturacomext", "idfactura"})},
        {"facturas comext descripciones",
         "SELECT d.* FROM \"facturas comext descripciones\" d JOIN \"facturas comext\" c ON c.idfacturacomext = "
         "d.idfacturacomext WHERE c.idfactura = :v ORDER BY d.idfacturacomextdesc",
         ids({"idfacturacomextdesc", "idfacturacomextdet", "idfacturacomext", "idfactura"})},
    };
    return t;
}

class ComplementosContraGuardado : public ComplementosTest {
protected:
    // Saves the captured window, the document it hands the save taken as
    // the save starts; then the save alone with that document.  The ids of
    // both invoices (0 when one was not saved).
    std::pair<qint64, qint64> guardaDosVeces() {
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        std::optional<qv::documents::FacturaElectronica> descrita;
        TfrmAltaFacElecV33::FallaGuardado = [&](Paso p, int) {
            if (p == Paso::Maestro && !descrita) descrita = GuardadoVentanaFactura(*w).FacturaAGuardar();
            return false;
        };
        dlg->clear();
        const int porVentana = guarda();
        TfrmAltaFacElecV33::FallaGuardado = nullptr;
        EXPECT_EQ(dlg->lastText(), QStringLiteral("La factura se guardó correctamente"))
            << dlg->texts().join(QLatin1Char('|')).toStdString();
        if (porVentana <= 0 || !descrita) return {porVentana, 0};
        const qv::documents::FacturaElectronicaGuardada g = qv::documents::guardaFactura(*descrita);
        EXPECT_GT(g.idFactura, 0) << g.mensaje.toStdString();
        EXPECT_EQ(firm().transactionDepth(), 0);
        return {porVentana, g.idFactura};
    }
};

TEST_F(ComplementosContraGuardado, TheNotariesComplementIsTheSameThroughTheWindowAndTheSave) {
    ASSERT_NE(abre("33", "NOTARIOS"), nullptr);
    cliente();
    linea();
    capturaNotarios();
    const auto [porVentana, porGuardado] = guardaDosVeces();
    if (HasFailure()) return;
    qv::test::mismasFilas(firm(), tablasNotarios(), porVentana, porGuardado);
    // The buyers of the grid, 50 % each; the seller typed holds the whole.
    EXPECT_EQ(uno(QStringLiteral("SELECT SUM(a.porcentaje) FROM \"facturas notarios adquirientes\" a JOIN "
                                 "\"facturas notarios\" n ON n.idfacturanotario = a.idfacturanotario WHERE "
                                 "n.idfactura = %1")
                      .arg(porGuardado)),
              100 * 10000);
}

TEST_F(ComplementosContraGuardado, TheForeignTradeComplementIsTheSameThroughTheWindowAndTheSave) {
    capturaComercioExterior("33");
    if (HasFatalFailure()) return;
    const auto [porVentana, porGuardado] = guardaDosVeces();
    if (HasFailure()) return;
    qv::test::mismasFilas(firm(), tablasComercioExterior(), porVentana, porGuardado);
    // One goods line with both its descriptions.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"facturas comext descripciones\" d JOIN \"facturas comext\" c "
                                 "ON c.idfacturacomext = d.idfacturacomext WHERE c.idfactura = %1")
                      .arg(porGuardado)),
              2);
}

// A carta porte location without its type is refused at the save with its
// reason, and neither the invoice nor any complement row is written.
TEST_F(ComplementosContraGuardado, ADescriptionTheCaptureCannotGiveRefusesTheWholeSave) {
    ASSERT_NE(abre("33"), nullptr);
    cliente();
    linea();
    // The document as the window hands it to the save, taken as the save
    // starts, its save failed there on purpose.
    TfrmAltaFacElecV33::GenerarDocumento = nullptr;
    std::optional<qv::documents::FacturaElectronica> descrita;
    TfrmAltaFacElecV33::FallaGuardado = [&](Paso p, int) {
        if (p == Paso::Maestro && !descrita) descrita = GuardadoVentanaFactura(*w).FacturaAGuardar();
        return p == Paso::Maestro;
    };
    guarda();
    TfrmAltaFacElecV33::FallaGuardado = nullptr;
    ASSERT_TRUE(descrita);
    qv::documents::FacturaElectronica e = *descrita;
    e.complementos.error = QStringLiteral(" Debe estar indicado el tipo de ubicación (Origen, Destino), Fila 1 ");
    const int antes = ultimaFactura();
    const qv::documents::FacturaElectronicaGuardada g = qv::documents::guardaFactura(e);
    EXPECT_EQ(g.idFactura, 0);
    EXPECT_TRUE(g.mensaje.contains(QStringLiteral("Debe estar indicado el tipo de ubicación"))) << g.mensaje.toStdString();
    EXPECT_EQ(ultimaFactura(), antes);
    EXPECT_EQ(firm().transactionDepth(), 0);
}

}  // namespace
