#pragma once

// The demo firm as the sales pickers meet it: the electronic invoice window's
// program folder and clock fixed, the invoice (their main caller) freed after
// each test.
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "tests/sales/VentanaVentasFixture.h"

namespace qv::test {

class SelectorVentasTest : public VentanaVentasTest {
protected:
    // Subclasses call it first and return when IsSkipped() or
    // HasFatalFailure() says it did not finish.
    void SetUp() override {
        ShellTest::SetUp();
        if (IsSkipped()) return;
        preparaVentana<TfrmAltaFacElecV33>();
    }
    void TearDown() override {
        delete frmAltaFacElecV33;
        ShellTest::TearDown();
    }
};

}  // namespace qv::test
