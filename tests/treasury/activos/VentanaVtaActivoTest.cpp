// The asset-sale window as the start-up creates it: hidden, with its grid of
// assets laid out, and no database read (it is created before the login).
#include "platform/ui/Grid.h"
#include "treasury/activos/TfrmAltaVtaActivoFijo.h"
#include "ui_TfrmAltaVtaActivoFijo.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(VentanaVtaActivo, CreadaOcultaConSuRejilla) {
    TfrmAltaVtaActivoFijo w;
    EXPECT_FALSE(w.isVisible());
    const qv::ui::Grid *g = w.ui->grdActivos;
    EXPECT_EQ(g->rowTexts(0),
              (QStringList{QStringLiteral("No. Activo"), QStringLiteral("Fecha"), QStringLiteral("Factura"),
                           QStringLiteral("Descrpción"), QStringLiteral("Marca"), QStringLiteral("Modelo"),
                           QStringLiteral("Año"), QStringLiteral("N° de Serie"), QStringLiteral("Importe"),
                           QStringLiteral("idactivo")}));
    EXPECT_TRUE(g->isColHidden(TfrmAltaVtaActivoFijo::cIDActivo));
    EXPECT_FALSE(g->isColHidden(TfrmAltaVtaActivoFijo::cImporte));
    EXPECT_EQ(g->fixedRows(), 1);
}

}  // namespace
}  // namespace qv::test
