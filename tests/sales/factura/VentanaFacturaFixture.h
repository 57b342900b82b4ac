#pragma once

// The invoice window's tests that look at the records a save writes: the
// window pointed at the program folder with its clock stopped, no electronic
// document made, and every hook the tests may set put back afterwards.
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/VentanaVentasFixture.h"

#include <QCoreApplication>

namespace qv::test {

class VentanaFacturaTest : public VentanaVentasTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaFacElecV33>();
        if (HasFatalFailure()) return;
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        TfrmAltaFacElecV33::CarpetaPrograma = [] { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); };
        TfrmAltaFacElecV33::Ahora = [] { return QDateTime::currentDateTime(); };
        TfrmAltaFacElecV33::FallaGuardado = nullptr;
        TfrmAltaFacElecV33::GenerarDocumento = nullptr;
        ShellTest::TearDown();
    }
};

}  // namespace qv::test
