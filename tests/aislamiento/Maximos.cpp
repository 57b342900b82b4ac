// The highest numbers, positions and months the data layer reads for the
// login company are its own: another company holding higher ones beside it
// changes none of them.  A major account proposed after another company's
// last position, or a tax report that ran to another company's last month,
// would show here.
#include "tests/aislamiento/FirmaDosEmpresas.h"
#include "tests/data/modules/ModulosFixture.h"

#include "data/Tfunc.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using qv::test::FirmaDosEmpresas;

class MaximosEmpresa : public qv::test::ModulosDb {};

TEST_F(MaximosEmpresa, TheOtherCompanysHigherNumbersChangeNoneOfCompanyOnes) {
    FirmaDosEmpresas::siembra(business());
    const std::vector<std::pair<const char *, std::function<int()>>> lecturas{
        {"MaxPosicionCtaMayor", [] { return func->MaxPosicionCtaMayor(); }},
        {"MaxNumNivelCtaMayor", [] { return func->MaxNumNivelCtaMayor(); }},
        {"UltimoMesContable", [] { return func->UltimoMesContable(2024); }},
    };
    // Company 1's own, before any other company has a row.
    std::vector<int> solas;
    for (const auto &[nombre, lee] : lecturas) {
        solas.push_back(lee());
        EXPECT_GT(solas.back(), 0) << nombre << ": company 1 of the demo firm has one";
    }
    const QStringList fallas = FirmaDosEmpresas::replica(business(), FirmaDosEmpresas::OtraEmpresa);
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(u'\n').toStdString();
    // Company 2's copies pushed past company 1's: major accounts 500
    // positions and levels further, every 2024 entry in December, invoice
    // numbers 5,000 higher.
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET posicion = posicion + 500, numnivel = numnivel + "
                        "500 WHERE idempresa = 2 AND esctamayor = 1"));
    exec(QStringLiteral("UPDATE contabilidad SET mes = 12 WHERE idempresa = 2 AND ejercicio = 2024"));
    exec(QStringLiteral("UPDATE facturas SET numfactura = numfactura + 5000 WHERE idempresa = 2"));
    for (std::size_t i = 0; i < lecturas.size(); ++i)
        EXPECT_EQ(lecturas[i].second(), solas[i]) << lecturas[i].first;
}

}  // namespace
