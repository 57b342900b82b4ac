#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>

// The nine charges of a waybill, their taxes and its totals, without any
// widget: the waybill window feeds it the tariffs and what the clerk typed,
// and its save, CFDI and printing read the result.  Every amount is a
// Currency; each charge, tax and retention is rounded once to cents from its
// exact product.
namespace qv::freight {

// The charges, in the order the waybill states and posts them; each one is
// posted to the "VENTAS" subaccount of the same fixed name.
enum class Cargo { Flete, Seguro, Recoleccion, Entrega, Maniobras, Autopistas, Libramientos, Transbordadores, Otros };
constexpr int NumCargos = 9;
const QStringList &NombresCargos();

// The tariffs in force for the route and the billing base.
struct TarifasGuia {
    Currency TarifaFraccion;          // per ton of the destination and class
    Currency TarifaSeguro;            // rate of the declared value
    Currency TarifaRecoleccion;       // amount
    Currency TarifaEntrega;           // amount of the chosen delivery place
    Currency TarifaEntregaMismoDom;   // amount of the place "Mismo domicilio"
    Currency TarifaManiobraCarga;     // per unit of the base
    Currency TarifaManiobraDescarga;  // per unit of the base
};

// What the route and the quantity edits say.
struct CantidadesGuia {
    Currency Peso, PesoEstimado, Volumen, Km, ValorDeclarado;
    QString UniMedPeso;   // the company's weight unit ("KG" divides the freight by 1000)
    int NumEntrega = 0;   // the delivery place's number; above 3 it is charged as "Mismo domicilio"
    QString NomManiobra;  // "Carga", "Descarga", "Carga y Descarga" or anything else (no handling)
};

// The working value of each charge (what the clerk or the tariffs set).
struct CargosGuia {
    Currency Flete, CargoSeguro, CargoRecoleccion, CargoEntrega;
    Currency ManiobrasCarga, ManiobrasDescarga, CargoManiobras;
    Currency CargoAutopistas, CargoLibramientos, CargoTransbordadores, CargoOtros;
    Currency importe(Cargo c) const;
};

// What the totals depend on besides the charges.
struct DatosTotalesGuia {
    Currency ImporteDescuento;    // taken from the freight only
    Currency SubtotalTecleado;    // used only when the charges add up to nothing
    Currency PorcentajeIVAAnual;  // 16 for 16 %; negative when the year has no rate
    bool ClienteMoral = false;    // the paying customer is a legal person: 4 % retained IVA on freight
    QString RFCCliente;           // "XEXX010101000": foreign receiver, no IVA and no retention
    QString TipoMoneda = QStringLiteral("Pesos");
    QString SimboloMoneda = QStringLiteral("M.N.");
    // The paper waybill takes the IVA once on the subtotal and spreads it
    // over the charges that carry an amount, so that their IVA adds up to
    // it; otherwise the IVA is the sum of each charge's own rounded IVA.
    bool IVASobreSubtotal = false;
};

struct TotalesGuia {
    // The copies after the discount, one per charge, with their taxes.
    Currency Cargos[NumCargos];
    Currency IVACargos[NumCargos];
    Currency RetIVACargos[NumCargos];
    Currency FleteNeto() const { return Cargos[0]; }
    Currency Importe, ImporteDescuento, Subtotal, PorcentajeIVA, IVA, PorcentajeRetIVA, RetIVA;
    Currency SubtotalAntesRet, TotalPagar;
    int CentavosTotal = 0;
    QString TotalLetra;
    bool ReceptorExtranjero = false;
    bool DescuentoMayorAlFlete = false;  // warned, and the computation goes on
    bool IVASinCargos = false;           // IVA from a typed subtotal with no charge to carry it
};

class CalculoGuia {
public:
    // Weight when positive, else the estimated weight; when neither, the
    // kilometres and then the volume (a positive volume wins).
    static Currency BaseCobro(const CantidadesGuia &q);
    // The charges the tariffs give for the base; the four open charges
    // (toll roads, bypasses, ferries, other) are left as they are.
    static void AplicaTarifas(CargosGuia &c, const TarifasGuia &t, const CantidadesGuia &q);
    // Discount, subtotal, IVA per charge, retention and total in words.
    // The caller refuses a negative rate (no rate for the year) before this.
    static TotalesGuia CalculaTotales(const CargosGuia &c, const DatosTotalesGuia &d);
    static bool EsExtranjero(const QString &rfc);
    // The volume in m3 one carrier derives from the estimated weight
    // (0.0025 m3 a unit, kept to four decimals); zero for every other
    // company, whose volume is typed.
    static Currency VolumenPorPesoEstimado(const QString &rfcEmpresa, Currency pesoEstimado);
};

}  // namespace qv::freight
