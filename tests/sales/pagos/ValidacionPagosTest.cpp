// The checks of a payments 2.0 complement before it is sealed: a receipt of
// one payment of 1,160.00 pesos over one invoice of 1,000.00 + 16 % IVA
// passes; each impossible variant is refused with the sentence that names
// its figure.  The figures are worked by hand from the SAT's rules for the
// complement (Monto ≥ Σ ImpPagado / EquivalenciaDR; MontoTotalPagos =
// Σ Monto × TipoCambioP; ImpSaldoInsoluto = ImpSaldoAnt − ImpPagado; a tax
// amount is its base by its rate; BaseDR above zero; "Exento" carries no rate).
#include "sales/pagos/ValidacionPagos.h"

#include <gtest/gtest.h>

namespace {

const char *const kValido =
    R"(<pago20:Pagos xmlns:pago20="http://www.sat.gob.mx/Pagos20" Version="2.0">)"
    R"(<pago20:Totales MontoTotalPagos="1160.00" TotalTrasladosBaseIVA16="1000.00" TotalTrasladosImpuestoIVA16="160.00"/>)"
    R"(<pago20:Pago FechaPago="2026-06-15T00:00:00" FormaDePagoP="03" MonedaP="MXN" TipoCambioP="1" Monto="1160.00">)"
    R"(<pago20:DoctoRelacionado IdDocumento="AAAAAAAA-1111-4111-8111-000000000001" MonedaDR="MXN" EquivalenciaDR="1" )"
    R"(NumParcialidad="1" ImpSaldoAnt="1160.00" ImpPagado="1160.00" ImpSaldoInsoluto="0.00" ObjetoImpDR="02">)"
    R"(<pago20:ImpuestosDR><pago20:TrasladosDR><pago20:TrasladoDR BaseDR="1000.00" ImpuestoDR="002" )"
    R"(TipoFactorDR="Tasa" TasaOCuotaDR="0.160000" ImporteDR="160"/></pago20:TrasladosDR></pago20:ImpuestosDR>)"
    R"(</pago20:DoctoRelacionado>)"
    R"(<pago20:ImpuestosP><pago20:TrasladosP><pago20:TrasladoP BaseP="1000.00" ImpuestoP="002" TipoFactorP="Tasa" )"
    R"(TasaOCuotaP="0.160000" ImporteP="160.00"/></pago20:TrasladosP></pago20:ImpuestosP>)"
    R"(</pago20:Pago></pago20:Pagos>)";

TEST(ValidacionPagos, ImpossibleComplementsAreRefusedNamingTheFigure) {
    const struct {
        const char *caso;
        QList<QPair<QString, QString>> cambios;  // text of the valid complement → its replacement
        const char *falta;                       // nullptr: the complement holds
    } casos[] = {
        {"valid", {}, nullptr},
        // 100.00 dollars at 17.50: the invoice's 1,750.00 pesos ÷ 17.5 = 100.00,
        // and the payments total 100.00 × 17.5 = 1,750.00.
        {"dollars at 17.50",
         {{R"(MonedaP="MXN" TipoCambioP="1" Monto="1160.00")",
           R"(MonedaP="USD" TipoCambioP="17.500000" Monto="100.00")"},
          {R"(EquivalenciaDR="1")", R"(EquivalenciaDR="17.5")"},
          {R"(ImpSaldoAnt="1160.00" ImpPagado="1160.00")", R"(ImpSaldoAnt="1750.00" ImpPagado="1750.00")"},
          {R"(MontoTotalPagos="1160.00")", R"(MontoTotalPagos="1750.00")"}},
         nullptr},
        {"payments total is not Monto × TipoCambioP",
         {{R"(MontoTotalPagos="1160.00")", R"(MontoTotalPagos="1000.00")"}},
         "El MontoTotalPagos (1,000.00) no es la suma del Monto por el TipoCambioP de cada pago (1,160.00)."},
        // 1,160.00 paid at an equivalence of 0.5: (1,160.00 − 0.005) ÷ 0.5 = 2,319.99.
        {"Monto below the paid documents",
         {{R"(MonedaDR="MXN" EquivalenciaDR="1")", R"(MonedaDR="USD" EquivalenciaDR="0.5")"}},
         "El Monto del pago 1 (1,160.00) es menor que la suma de los importes pagados en la moneda del pago "
         "(ImpPagado / EquivalenciaDR: 2,319.99)."},
        {"equivalence zero",
         {{R"(MonedaDR="MXN" EquivalenciaDR="1")", R"(MonedaDR="USD" EquivalenciaDR="0")"}},
         "La EquivalenciaDR del documento 1 del pago 1 debe ser mayor que cero."},
        {"same currency, equivalence not 1",
         {{R"(EquivalenciaDR="1")", R"(EquivalenciaDR="1.2")"}},
         "La EquivalenciaDR del documento 1 del pago 1 debe ser 1: el documento y el pago están en MXN."},
        {"balance not the old one less the paid",
         {{R"(ImpSaldoInsoluto="0.00")", R"(ImpSaldoInsoluto="100.00")"}},
         "El ImpSaldoInsoluto del documento 1 del pago 1 (100.00) no es el ImpSaldoAnt (1,160.00) menos el ImpPagado "
         "(1,160.00)."},
        {"Monto zero",
         {{R"(Monto="1160.00")", R"(Monto="0.00")"}, {R"(MontoTotalPagos="1160.00")", R"(MontoTotalPagos="0.00")"}},
         "El Monto del pago 1 debe ser mayor que cero (0.00)."},
        {"pesos at a rate other than 1",
         {{R"(TipoCambioP="1")", R"(TipoCambioP="2")"}},
         "El TipoCambioP del pago 1 debe ser 1 en un pago en pesos (MXN)."},
        // A zero tax turned exempt on a zero base: the SAT schema refuses the base.
        {"zero tax written exempt",
         {{R"(BaseDR="1000.00" ImpuestoDR="002" TipoFactorDR="Tasa" TasaOCuotaDR="0.160000" ImporteDR="160")",
           R"(BaseDR="0.00" ImpuestoDR="002" TipoFactorDR="Exento")"}},
         "La BaseDR del traslado 002 del documento 1 del pago 1 debe ser mayor que cero (0.00)."},
        {"exempt with a rate",
         {{R"(TipoFactorDR="Tasa")", R"(TipoFactorDR="Exento")"}},
         "El traslado 002 del documento 1 del pago 1 es Exento y no lleva TasaOCuotaDR ni ImporteDR."},
        // 1,000.00 × 0.16 = 160.00, not 16.00.
        {"amount is not base × rate",
         {{R"(ImporteDR="160")", R"(ImporteDR="16")"}},
         "El ImporteDR del traslado 002 del documento 1 del pago 1 (16.00) no es la base por la tasa (1,000.00 × "
         "0.160000 = 160.00)."},
        {"transfer without its rate",
         {{R"(TipoFactorP="Tasa" TasaOCuotaP="0.160000" ImporteP="160.00")", R"(TipoFactorP="Tasa")"}},
         "Falta la TasaOCuotaP o el ImporteP del traslado 002 del pago 1."},
        {"exempt retention",
         {{R"(<pago20:TrasladosDR>)",
           R"(<pago20:RetencionesDR><pago20:RetencionDR BaseDR="1000.00" ImpuestoDR="002" TipoFactorDR="Exento"/>)"
           R"(</pago20:RetencionesDR><pago20:TrasladosDR>)"}},
         "La retención 002 del documento 1 del pago 1 no puede ser Exento: una retención lleva su tasa y su importe."},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        QString xml = QString::fromUtf8(kValido);
        for (const auto &[de, a] : k.cambios) {
            ASSERT_TRUE(xml.contains(de)) << de.toStdString();
            xml.replace(de, a);
        }
        ValidacionPagos v;
        const bool valido = v.Valida(xml);
        if (!k.falta) {
            EXPECT_TRUE(valido) << v.Mensaje().toStdString();
            continue;
        }
        EXPECT_FALSE(valido);
        EXPECT_TRUE(v.Faltas.contains(QString::fromUtf8(k.falta))) << v.Mensaje().toStdString();
    }
}

}  // namespace
