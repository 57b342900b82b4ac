// The readers the isolation test runs: every named query and every list
// filler of the data layer, each with arguments a window would pass.
#include "tests/aislamiento/Lectores.h"

#include "tests/support/ValoresTexto.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "platform/money/Currency.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Lista.h"

#include <QDate>

namespace qv::test {

using db::Query;
using Lst = qv::ui::Lista;

void enlaza(Query &q, const char *texto) {
    // "@banco": the ledger subaccount of company 1 branch 1's first bank
    // account, the one the fixture's cheque and deposit are on.
    QByteArray t(texto);
    if (t.contains("@banco")) {
        Query b(func->Conexion(), QStringLiteral("SELECT MIN(idcuentacontable) AS c FROM \"bancos cuentas\" "
                                                 "WHERE idempresa = 1 AND idsucursal = 1"));
        b.open();
        t.replace("@banco", QByteArray::number(b.value(0).toLongLong()));
    }
    for (const auto &[nombre, valor] : valoresDeTexto(t.constData()))
        if (q.hasParam(nombre)) q.bind(nombre, valor);
}

// Another company's rows show as rows more, or as another row where one is
// taken (LIMIT 1).
QString vuelca(Query &q) {
    QStringList filas;
    const int columnas = int(q.fieldNames().size());
    for (; !q.eof(); q.next()) {
        QStringList f;
        for (int i = 0; i < columnas; ++i) f << q.value(i).toString();
        filas << f.join(u'|');
    }
    filas.sort();
    return filas.join(u'\n');
}

namespace {

QString vuelca(const std::initializer_list<const Lst *> listas) {
    QStringList out;
    for (const Lst *l : listas) out << l->items().join(u'|');
    return out.join(u'\n');
}

QString vuelca(const ModeloRejilla &m) {
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < m.columnCount(); ++c) f << m.celda(c, r);
        out << f.join(u'|');
    }
    return out.join(u'\n');
}

// N hidden lists, as a window's combo boxes hold them, and their texts.
template <int N>
struct Listas {
    Lst l[N];
    Lst &operator[](int i) { return l[i]; }
    QString texto() const {
        QStringList out;
        for (const Lst &x : l) out << x.items().join(u'|');
        return out.join(u'\n');
    }
};

QString vuelca(const qv::ui::Grid &g) {
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList f;
        for (int c = 0; c < g.columnCount(); ++c) f << (g.item(r, c) ? g.item(r, c)->text() : QString());
        out << f.join(u'|');
    }
    return out.join(u'\n');
}

int mayor(const char *nomFijo) {
    return func->IDCuentaPorNomFijo(QString::fromLatin1(nomFijo));
}

}  // namespace

#define QRY(x) #x, []() -> Query & { return qry->x; }

const QList<Consulta> &consultas() {
    static const QList<Consulta> lista = {
        {QRY(EmisorDocumento), ""},
        {QRY(EmpresasporID), ""},
        {QRY(SucursalesporID), ""},
        {QRY(UsuariosporReg), "pIDRegimen=1 pIDContador=1"},
        {QRY(UsuariosporCorp), "pNomCliente='DEMO' pIDContador=1"},
        {QRY(EmpresasFolios), ""},
        {QRY(EmpresasCorreo), ""},
        {QRY(PACsporID), "pIDPAC=1"},
        {QRY(Monedas), "pTipoMoneda='Pesos'"},
        {QRY(MetodosPago), ""},
        {QRY(UnidadesMed), ""},
        {QRY(UnidadesMedEmp), ""},
        {QRY(TipoOperacion), "pTipoOperacion='Pago a terceros'"},
        {QRY(ClientesTotReg), ""},
        {QRY(ClientesporID), "pIDCliente=1"},
        {QRY(ProveedoresporID), "pIDProveedor=1"},
        {QRY(VendedoresporID), "pIDVendedor=1"},
        {QRY(ProveedoresporNum), "pNumProveedor=1 pTipoProveedor='Bienes' pIDMoneda=1"},
        {QRY(VendedoresporNum), "pNumVendedor=1"},
        {QRY(VendedoresporNom), "pNomVendedor='VENDEDOR DEMO'"},
        {QRY(RFC), "pRFC='XAXX010101000'"},
        {QRY(ClientesporNum), "pNumCliente=1 pIDMoneda=1"},
        {QRY(ProveedoresTotReg), ""},
        {QRY(UltCompraCte), "pIDCliente=1"},
        {QRY(ProveedoresporRFC), "pRFC='XAXX010101000' pTipoProveedor='Bienes' pIDMoneda=1"},
        {QRY(ProductosporNum), "pTipoProducto='Servicios' pTipoFactura='Cliente' pIDCliente=0 pEsFijo=false"},
        {QRY(RFCList), ""},
        {QRY(ProductosporID), "pIDProducto=1"},
        {QRY(ProductosCtas), "pIDProducto=1"},
        {QRY(ClientesporRFC), "pRFC='XAXX010101000' pIDMoneda=1 pTipoCliente='Cliente'"},
        {QRY(ClientesporNom), "pNomCliente='PUBLICO' pIDMoneda=1"},
        {QRY(ProveedoresporNom), "pNomProveedor='X' pTipoProveedor='Bienes' pIDMoneda=1"},
        {QRY(ProductosporNom), "pTipoProducto='Servicios' pTipoFactura='Cliente' pNomProducto='X'"},
        {QRY(ClientesList), "pIDMoneda=1"},
        {QRY(ProveedoresList), "pTipoProveedor='Bienes' pIDMoneda=1"},
        {QRY(RFCporID), "pIDRFC=1"},
        {QRY(ComisionesPend), "pIDVendedor=1"},
        {QRY(ComisionesporNum), "pNumFactura=1 pNumComision=1"},
        {QRY(ClientesMetPago), "pIDCliente=1"},
        {QRY(ProvListporTipoProv), "pTipoProveedor='Bienes'"},
        {QRY(FacturasCteNum), "pNumFactura=1 pEsElectronica=true pSerie='A'"},
        {QRY(FacturasDet), "pIDFactura=1"},
        {QRY(FacturasCte), "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12 pIDMonedaCte=1"},
        {QRY(FacturasporID), "pIDFactura=1"},
        {QRY(NotasDet), "pIDNota=1"},
        {QRY(FacturasReg), "pIDFactura=1"},
        {QRY(FacturasCompl), "pIDFactura=1"},
        {QRY(TasasIVAFac), "pIDFactura=1"},
        {QRY(TasasIEPSFac), "pIDFactura=1"},
        {QRY(TasasIVANota), "pIDNota=1"},
        {QRY(FacCteNumComp), "pNumFactura='A1'"},
        {QRY(FacArrendamiento), "pIDFactura=1"},
        {QRY(FacCteNumCElec), "pNumFactura='A1' pEsElectronica=true"},
        {QRY(NotaCteNum), "pTipoNota='Crédito' pSerie='NC' pNumNota=1 pEsElectronica=true"},
        {QRY(NotaCompl), "pIDNota=1"},
        {QRY(FacDetalle), "pIDFacturaDet=1"},
        {QRY(FacNotariosInm), "pIDFacturaNotario=1"},
        {QRY(FacNotariosEnaj), "pIDFacturaNotario=1"},
        {QRY(FacNotariosAdq), "pIDFacturaNotario=1"},
        {QRY(FacNotarios), "pIDFacturaNotario=1"},
        {QRY(Notas),
         "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12 pTipoNota='Crédito' pTipoFactura='Cliente'"},
        {QRY(FacComplPago), "pIDFactura=1"},
        {QRY(FacturasProvPend), "pIDProveedor=1"},
        {QRY(FacturasProvNum), "pIDProveedor=1 pNumFactura=1"},
        {QRY(FacturasProvporUUID), "pUUID='X'"},
        {QRY(RemisionesCteNum), "pNumRemision=1 pSerie='R'"},
        {QRY(RemisionesDet), "pIDRemision=1"},
        {QRY(RecibosCteNum), "pNumRecibo=1"},
        {QRY(RecibosDet), "pIDRecibo=1"},
        {QRY(UltRecibo), ""},
        {QRY(UltRemision), ""},
        {QRY(FacturasProv), "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12"},
        {QRY(RecibosCte), "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12"},
        {QRY(RemisionesCte), "pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12"},
        {QRY(RemisionesReg), "pIDRemision=1"},
        {QRY(ComprasRep), ""},
        {QRY(ComprasPendPago), "pIDProveedor=1"},
        {QRY(ComprasporNum), "pNumCompra=1"},
        {QRY(FacturasProvNumComp), "pIDProveedor=1 pNumFactura='F1'"},
        {QRY(CotizacionesCompl), "pIDCotizacion=1"},
        {QRY(CotizacionesCteNum), "pNumCotizacion=1 pSerie='C'"},
        {QRY(CotizacionesDet), "pIDCotizacion=1"},
        {QRY(RecibosReg), "pIDRecibo=1"},
        {QRY(FacturasProvID), "pIDProveedor=1 pIDFactura=1"},
        {QRY(PrefacturaporID), "pIDPrefactura=1"},
        {QRY(BancosList), ""},
        {QRY(BancosNomCta), "pClave='BANAMEX' pCuentaBancaria='123'"},
        {QRY(ChequesNumMax), "pIDBancoCuenta=@banco"},
        {QRY(BancosID), "pIDBancoCuenta=@banco"},
        {QRY(DepositosList), "pEjercicio=2024 pNumDeposito=1 pIDBancoCuenta=@banco pMes=6"},
        {QRY(CobranzasTipo), "pTipoCobranza='Efectivo'"},
        {QRY(BancoCve), "pNomBanco='BANAMEX'"},
        {QRY(Depositos), "pEjercicio=2024 pNumDeposito=1 pIDBancoCuenta=@banco pMes=6"},
        {QRY(DepositosFichas), "pEjercicio=2024 pNumDeposito=1 pIDBancoCuenta=@banco pMes=6"},
        {QRY(UltFicha), ""},
        {QRY(BancosCtasporNum), "pNumBanco=1"},
        {QRY(CajaChicaporNum), "pNumCajaChica=1 pEjercicio=2024 pMes=1 pTipoCaja='Caja' pIDChofer=0"},
        {QRY(CajaChicaDet), "pIDCajaChica=1"},
        {QRY(TranNumMax), "pIDBancoCuenta=1 pMes=1 pEjercicio=2024"},
        {QRY(Cheques),
         "pIDBancoCuenta=@banco pTipoCheque='Cheque' pEjercicioIni=2024 pEjercicioFin=2024 pMesIni=1 pMesFin=12"},
        {QRY(ChequeNum), "pIDBancoCuenta=@banco pNumCheque=1"},
        {QRY(TarjetaNumMax), "pIDBancoCuenta=1 pMes=1 pEjercicio=2024"},
        {QRY(ChequesporID), "pIDCheque=1"},
        {QRY(AnticiposporProv), "pIDProveedor=1"},
        {QRY(ChequesConta), "pEjercicio=2024 pMes=6 pIDBancoCuenta=@banco pTipoCheque='Cheque'"},
        {QRY(AnticiposDet), "pTipoAnticipo='Proveedor' pEjercicio=2024 pMes=6 pIDMoneda=1 pTipoProveedor='Bienes'"},
        {QRY(ChequesContaporID), "pIDCheque=1"},
        {QRY(ComprasPagosRep), ""},
        {QRY(ChequesCompporID), "pIDCheque=1"},
        {QRY(Cobranzas), "pOtrosIngresos=false"},
        {QRY(FichasporID), "pIDFicha=1"},
        {QRY(CuentaIVADoc), "pIDDocumento=1 pNomDocumento='Fac' pNomCtaMayorFijo='IVA POR RECUPERAR'"},
        {QRY(CtasContablesporID), "pIDCuentaContable=1"},
        {QRY(CtasMuestraporID), "pIDCuentaContable=1"},
        {QRY(SaldoCuenta), "pIDCuentaContable=1 pFechaFinal=2024-02-01"},
        {QRY(Nominas), "pEjercicio=2024 pMes=1 pTipoNomina='Quincenal' pNumPeriodo=1"},
        {QRY(Polizas), "pEjercicio=2024 pMes=1 pTipoPoliza='Diario'"},
        {QRY(PolizasDet), "pIDPoliza=1"},
        {QRY(Contabilidad), "pIDDocumentoRef=1 pDocumentoRef='CH'"},
        {QRY(ContabilidadDep), "pIDDeposito=1"},
        {QRY(PolizaDesc), "pDescripcion='X'"},
        {QRY(SaldoCtaMay), "pIDCtaMayor=1 pFechaFinal=2024-02-01"},
        {QRY(CtaMayor), "pNomCuentaFijo='BANCOS'"},
        {QRY(SubCuenta), "pNomCuentaFijo='X' pIDCtaMayor=1"},
        {QRY(CtaMayorNom), "pNomCuenta='BANCOS'"},
        {QRY(CuentasContablesSub), "pIDCtaMayor=1"},
        {QRY(SubCuentaNom), "pNomCuenta='X' pIDCtaMayor=1"},
        {QRY(SubCtasMuestra), "pIDCtaMayor=1"},
        {QRY(CtasMuestraTitulo), ""},
        {QRY(SubCtasList), "pIDCtaMayor=1"},
        {QRY(CtasContaTitulo), ""},
        {QRY(CtasMayorList), ""},
        {QRY(ContabilidadDoc), "pDocumento='Caja' pIDDocumento=1 pIDCtaMayor=1"},
        {QRY(AcreedDivActivosMax), ""},
        {QRY(ImpuestosporID), "pIDImpuesto=1"},
        {QRY(contaTot), "pIDCuentaContable=1 pTipoPoliza='2% S/Nominas' pEjercicio=2024 pMes=1"},
        {QRY(LineaCapConta), "pLineaCaptura='0123'"},
        {QRY(CuentasFlucID), "pIDCuentaContable=1"},
        {QRY(CamionesporNum), "pNumCamion=1 pTipoCamion=''"},
        {QRY(CamionporID), "pIDCamion=1"},
        {QRY(ChoferesporID), "pIDChofer=1"},
        {QRY(ChoferesporNum), "pNumChofer=1"},
        {QRY(ChoferesporRFC), "pRFC='X'"},
        {QRY(LiquidacionesRegporID), "pIDLiquidacion=1"},
        {QRY(LiquidacionesporNum), "pIDCamion=1 pNumLiquidacion=1"},
        {QRY(FacComplTrans), "pIDFactura=1"},
        {QRY(FacturasTrans), "pIDFactura=1"},
        {QRY(FacDetTrans), "pIDFactura=1"},
        {QRY(InformeCargaDet), "pIDInforme=1"},
        {QRY(EmpresasTrans), ""},
        {QRY(CajaLiqChoferporNum), "pNumCajaChica=1 pTipoCaja='Liq' pIDChofer=1"},
        {QRY(TransportesRem), "pIDRemision=1"},
        {QRY(TransportesDet), "pIDTransporte=1"},
        {QRY(FacCartaPorte), "pIDFacturaCartaPorte=1"},
        {QRY(FacCartaPorteAuto), "pIDFacturaCartaPorte=1"},
        {QRY(FacCartaPorteMerc), "pIDFacturaCartaPorte=1"},
        {QRY(CamionRemporID), "pIDCamion=1"},
    };
    return lista;
}

const QList<Lector> &lectores() {
    static const QList<Lector> lista = {
        {"LlenaCondicionesPago",
         [] {
             Lst a;
             func->LlenaCondicionesPago(a);
             return vuelca({&a});
         }},
        {"LlenaCuentasMayor",
         [] {
             Lst a, b;
             func->LlenaCuentasMayor(a, b, QStringLiteral("filtrofacturacion"));
             return vuelca({&a, &b});
         }},
        {"LlenaDeudoresDiversos",
         [] {
             Lst a, b, c;
             func->LlenaDeudoresDiversos(a, b, c);
             return vuelca({&a, &b, &c});
         }},
        {"LlenaInformesCarga",
         [] {
             Lst a;
             func->LlenaInformesCarga(a);
             return vuelca({&a});
         }},
        {"LlenaProductos",
         [] {
             QString out;
             for (const char *tipo : {"Cliente", "Proveedor"})
                 for (const char *producto : {"Producto", "Servicio", "Redaccion"}) {
                     Lst l[10];
                     func->LlenaProductos(QString::fromLatin1(tipo), QString::fromLatin1(producto), 0, l[0], l[1], l[2],
                                          l[3], l[4], l[5], l[6], l[7], l[8], l[9]);
                     out += vuelca({&l[0], &l[1], &l[2], &l[3], &l[4], &l[5], &l[6], &l[7], &l[8], &l[9]}) + u'\n';
                 }
             return out;
         }},
        {"LlenaProveedoresPorTipo",
         [] {
             QString out;
             for (const char *tipo : {"Proveedor", "Acreedor", "Gastos"}) {
                 Lst l[6];
                 func->LlenaProveedoresPorTipo(l[0], l[1], l[2], l[3], l[4], l[5], QString::fromLatin1(tipo));
                 out += vuelca({&l[0], &l[1], &l[2], &l[3], &l[4], &l[5]}) + u'\n';
             }
             return out;
         }},
        {"LlenaCamionesCP",
         [] {
             Lst l[9];
             func->LlenaCamionesCP(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8]);
             return vuelca({&l[0], &l[1], &l[2], &l[3], &l[4], &l[5], &l[6], &l[7], &l[8]});
         }},
        {"LlenaRemolquesCP",
         [] {
             Lst l[4];
             func->LlenaRemolquesCP(l[0], l[1], l[2], l[3]);
             return vuelca({&l[0], &l[1], &l[2], &l[3]});
         }},
        {"LlenaSubCuentasSinFluctuacion",
         [] {
             Lst a;
             func->LlenaSubCuentasSinFluctuacion(func->IDCuentaPorNomFijo(QStringLiteral("BANCOS")), a);
             return vuelca({&a});
         }},
        {"LlenaSubCuentasSucursal",
         [] {
             Lst a;
             func->LlenaSubCuentasSucursal(func->IDCuentaPorNomFijo(QStringLiteral("CLIENTES")), a);
             return vuelca({&a});
         }},
        {"LlenaUnidadesMedida",
         [] {
             Lst a;
             func->LlenaUnidadesMedida(a);
             return vuelca({&a});
         }},
        {"LlenaCiudades",
         [] {
             Lst a, b, c;
             func->LlenaCiudades(a, b, c);
             return vuelca({&a, &b, &c});
         }},
        {"LlenaAplicacionChequesDia",
         [] {
             ModeloRejilla m(12);
             func->LlenaAplicacionChequesDia(2024, 6, 15, 1, m);
             return vuelca(m);
         }},
        {"LlenaRepCobranzaImpresion",
         [] {
             ModeloRejilla m(12);
             func->LlenaRepCobranzaImpresion(1, 1, 2024, 6, 1, 1, m);
             return vuelca(m);
         }},
        {"LlenaRepCobranzaPorTipoPago",
         [] {
             ModeloRejilla m(12);
             func->LlenaRepCobranzaPorTipoPago(1, 1, 2024, 6, 1, 1, m);
             return vuelca(m);
         }},

        {"LlenaBancosSAT",
         [] {
             Listas<4> x;
             func->LlenaBancosSAT(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaBeneficiarios",
         [] {
             Listas<1> x;
             func->LlenaBeneficiarios(x[0], QStringLiteral("Activo"));
             return x.texto();
         }},
        {"LlenaCamiones",
         [] {
             Listas<1> x;
             func->LlenaCamiones(x[0], QStringLiteral("Activo"));
             return x.texto();
         }},
        {"LlenaChequesLineaCaptura",
         [] {
             Listas<2> x;
             func->LlenaChequesLineaCaptura(x[0], x[1], 2024, 6, 1, 0, QStringLiteral("Cheque"), QString());
             return x.texto();
         }},
        {"LlenaChequesSinConciliar",
         [] {
             Listas<2> x;
             func->LlenaChequesSinConciliar(x[0], x[1], 2024, 6, 1, 0, QStringLiteral("Cheque"), QString(), QString());
             return x.texto();
         }},
        {"LlenaChoferes",
         [] {
             Listas<3> x;
             func->LlenaChoferes(x[0], x[1], x[2], QStringLiteral("Activo"));
             return x.texto();
         }},
        {"LlenaClavesEmpresas",
         [] {
             Listas<1> x;
             func->LlenaClavesEmpresas(x[0]);
             return x.texto();
         }},
        {"LlenaClientes",
         [] {
             Listas<9> x;
             func->LlenaClientes(QStringLiteral("Cliente"), x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]);
             return x.texto();
         }},
        {"LlenaClientesPorTipo",
         [] {
             Listas<5> x;
             func->LlenaClientesPorTipo(QStringLiteral("Cliente"), x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCobranzas",
         [] {
             Listas<2> x;
             func->LlenaCobranzas(x[0], false);
             func->LlenaCobranzas(x[1], true);
             return x.texto();
         }},
        {"LlenaCobros",
         [] {
             Listas<1> x;
             func->LlenaCobros(x[0]);
             return x.texto();
         }},
        {"LlenaConceptosFinActivo",
         [] {
             Listas<2> x;
             func->LlenaConceptosFinActivo(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaConceptosPrestamo",
         [] {
             Listas<2> x;
             func->LlenaConceptosPrestamo(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaConsecChIVA",
         [] {
             qv::ui::Grid g;
             func->LlenaConsecChIVA(1, 1, 1, 2024, 2024, 1, 12, g);
             return vuelca(g);
         }},
        {"LlenaCuentasBancarias",
         [] {
             Listas<2> x;
             func->LlenaCuentasBancarias(x[0], false);
             func->LlenaCuentasBancarias(x[1], true);
             return x.texto();
         }},
        {"LlenaCuentasBancariasComplPago",
         [] {
             Listas<9> x;
             func->LlenaCuentasBancariasComplPago(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], false);
             return x.texto();
         }},
        {"LlenaCuentasBancariasMoneda",
         [] {
             Listas<6> x;
             func->LlenaCuentasBancariasMoneda(x[0], x[1], x[2], x[3], x[4], x[5], false);
             return x.texto();
         }},
        {"LlenaCuentasBancoCliente",
         [] {
             Listas<8> x;
             func->LlenaCuentasBancoCliente(2, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
             return x.texto();
         }},
        {"LlenaDepositosGarantia",
         [] {
             Listas<5> x;
             func->LlenaDepositosGarantia(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaEntidadesFederativas",
         [] {
             Listas<1> x;
             func->LlenaEntidadesFederativas(x[0]);
             return x.texto();
         }},
        {"LlenaFichasPorFormaPago",
         [] {
             Listas<3> x;
             func->LlenaFichasPorFormaPago(x[0], x[1], x[2], 2024, 6, 1, QStringLiteral("03"), QStringLiteral("Abono"));
             return x.texto();
         }},
        {"LlenaFichasSinConciliar",
         [] {
             Listas<2> x;
             func->LlenaFichasSinConciliar(x[0], x[1], 2024, 6, 1, QStringLiteral("Cobranza"), QString());
             return x.texto();
         }},
        {"LlenaFracciones",
         [] {
             Listas<1> x;
             func->LlenaFracciones(x[0]);
             return x.texto();
         }},
        {"LlenaGridNomCuentaFijo",
         [] {
             Listas<1> x;
             func->LlenaGridNomCuentaFijo(mayor("BANCOS"), x[0], QStringLiteral("filtrobancos"));
             return x.texto();
         }},
        {"LlenaGridSubCuentas",
         [] {
             Listas<1> x;
             func->LlenaGridSubCuentas(mayor("CLIENTES"), x[0], QStringLiteral("filtrofacturacion"));
             return x.texto();
         }},
        {"LlenaGridUnidadesMedida",
         [] {
             qv::ui::Grid g;
             func->LlenaGridUnidadesMedida(g);
             return vuelca(g);
         }},
        {"LlenaManiobras",
         [] {
             Listas<1> x;
             func->LlenaManiobras(x[0]);
             return x.texto();
         }},
        {"LlenaMeses",
         [] {
             Listas<1> x;
             func->LlenaMeses(x[0]);
             return x.texto();
         }},
        {"LlenaMetodosPago",
         [] {
             Listas<3> x;
             func->LlenaMetodosPago(x[0], x[1], x[2]);
             return x.texto();
         }},
        {"LlenaMonedas",
         [] {
             Listas<1> x;
             func->LlenaMonedas(x[0]);
             return x.texto();
         }},
        {"LlenaNomCuentaFijo",
         [] {
             Listas<1> x;
             func->LlenaNomCuentaFijo(mayor("BANCOS"), x[0]);
             return x.texto();
         }},
        {"LlenaNominasPorPagar",
         [] {
             Listas<2> x;
             func->LlenaNominasPorPagar(QStringLiteral("Semanal"), x[0], x[1]);
             return x.texto();
         }},
        {"LlenaPACs",
         [] {
             Listas<2> x;
             func->LlenaPACs(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaPaises",
         [] {
             Listas<1> x;
             func->LlenaPaises(x[0]);
             return x.texto();
         }},
        {"LlenaPeriodosPolizasPorPagar",
         [] {
             Listas<1> x;
             func->LlenaPeriodosPolizasPorPagar(QStringLiteral("Nomina"), x[0]);
             return x.texto();
         }},
        {"LlenaPermisionarios",
         [] {
             Listas<1> x;
             func->LlenaPermisionarios(x[0], QStringLiteral("Activo"));
             return x.texto();
         }},
        {"LlenaProveedores",
         [] {
             Listas<11> x;
             func->LlenaProveedores(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10],
                                    QStringLiteral("Proveedor"), 0);
             return x.texto();
         }},
        {"LlenaProveedoresMoneda",
         [] {
             Listas<3> x;
             func->LlenaProveedoresMoneda(x[0], x[1], x[2], QStringLiteral("Proveedor"), 1);
             return x.texto();
         }},
        {"LlenaRecoleccionEntrega",
         [] {
             Listas<2> x;
             func->LlenaRecoleccionEntrega(QStringLiteral("Recoleccion"), x[0]);
             func->LlenaRecoleccionEntrega(QStringLiteral("Entrega"), x[1]);
             return x.texto();
         }},
        {"LlenaRecoleccionEntregaID",
         [] {
             Listas<2> x;
             func->LlenaRecoleccionEntregaID(QStringLiteral("Recoleccion"), x[0], x[1]);
             return x.texto();
         }},
        {"LlenaRegimenISR",
         [] {
             Listas<2> x;
             func->LlenaRegimenISR(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaRepCobranza",
         [] {
             ModeloRejilla m(12);
             func->LlenaRepCobranza(1, 2024, 6, 1, m);
             return vuelca(m);
         }},
        {"LlenaRepCobranzaFicha",
         [] {
             qv::ui::Grid g;
             func->LlenaRepCobranzaFicha(1, 2024, 6, 1, 1, g);
             return vuelca(g);
         }},
        {"LlenaSubCuentas",
         [] {
             Listas<2> x;
             func->LlenaSubCuentas(mayor("CLIENTES"), x[0], x[1], QStringLiteral("filtrofacturacion"));
             return x.texto();
         }},
        {"LlenaSubCuentasFiltro",
         [] {
             Listas<6> x;
             func->LlenaSubCuentasFiltro(mayor("BANCOS"), x[0], x[1], x[2], x[3], x[4], x[5],
                                         QStringLiteral("filtrobancos"));
             return x.texto();
         }},
        {"LlenaSubCuentasTasaCero",
         [] {
             Listas<7> x;
             func->LlenaSubCuentasTasaCero(mayor("CLIENTES"), x[0], x[1], x[2], x[3], x[4], x[5], x[6],
                                           QStringLiteral("filtrofacturacion"));
             return x.texto();
         }},
        {"LlenaTarjetas",
         [] {
             Listas<1> x;
             func->LlenaTarjetas(x[0], 1);
             return x.texto();
         }},
        {"LlenaTiposCheque",
         [] {
             Listas<1> x;
             func->LlenaTiposCheque(x[0], true);
             return x.texto();
         }},
        {"LlenaTiposCobro",
         [] {
             Listas<1> x;
             func->LlenaTiposCobro(x[0]);
             return x.texto();
         }},
        {"LlenaTiposCobroID",
         [] {
             Listas<2> x;
             func->LlenaTiposCobroID(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaTiposComprobante",
         [] {
             Listas<1> x;
             func->LlenaTiposComprobante(x[0]);
             return x.texto();
         }},
        {"LlenaTiposCuentaBanco",
         [] {
             Listas<2> x;
             func->LlenaTiposCuentaBanco(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaTiposGastoND",
         [] {
             Listas<2> x;
             func->LlenaTiposGastoND(x[0], x[1]);
             return x.texto();
         }},
        {"LlenaTiposMovimiento",
         [] {
             Listas<1> x;
             func->LlenaTiposMovimiento(x[0]);
             return x.texto();
         }},
        {"LlenaTiposOperacion",
         [] {
             Listas<1> x;
             func->LlenaTiposOperacion(x[0], QStringLiteral("Pago a terceros"));
             return x.texto();
         }},
        {"LlenaTitulosOperacion",
         [] {
             Listas<1> x;
             func->LlenaTitulosOperacion(x[0]);
             return x.texto();
         }},
        {"LlenaUbicacionesCliente",
         [] {
             Listas<12> x;
             func->LlenaUbicacionesCliente(2, QStringLiteral("Origen"), x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7],
                                           x[8], x[9], x[10], x[11]);
             return x.texto();
         }},
        {"LlenaCatClavePedimento",
         [] {
             Listas<4> x;
             func->LlenaCatClavePedimento(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatClaveProdServ",
         [] {
             Listas<4> x;
             func->LlenaCatClaveProdServ(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatClaveUnidad",
         [] {
             Listas<4> x;
             func->LlenaCatClaveUnidad(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatClaveUnidadCP",
         [] {
             Listas<4> x;
             func->LlenaCatClaveUnidadCP(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatClaveUnidadPeso",
         [] {
             Listas<4> x;
             func->LlenaCatClaveUnidadPeso(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatColonias",
         [] {
             Listas<4> x;
             func->LlenaCatColonias(QStringLiteral("42000"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatConfigAutotransporte",
         [] {
             Listas<6> x;
             func->LlenaCatConfigAutotransporte(x[0], x[1], x[2], x[3], x[4], x[5]);
             return x.texto();
         }},
        {"LlenaCatCveTransporte",
         [] {
             Listas<4> x;
             func->LlenaCatCveTransporte(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatEstado",
         [] {
             Listas<4> x;
             func->LlenaCatEstado(QStringLiteral("MEX"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatExportacion",
         [] {
             Listas<4> x;
             func->LlenaCatExportacion(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatFiguraTransporte",
         [] {
             Listas<4> x;
             func->LlenaCatFiguraTransporte(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatFormaPago",
         [] {
             Listas<5> x;
             func->LlenaCatFormaPago(x[0], x[1], x[2], x[3], x[4], false);
             return x.texto();
         }},
        {"LlenaCatFraccionArancelaria",
         [] {
             Listas<5> x;
             func->LlenaCatFraccionArancelaria(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatIncoterm",
         [] {
             Listas<4> x;
             func->LlenaCatIncoterm(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatLocalidades",
         [] {
             Listas<4> x;
             func->LlenaCatLocalidades(QStringLiteral("HID"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMaterialPeligroso",
         [] {
             Listas<4> x;
             func->LlenaCatMaterialPeligroso(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMeses",
         [] {
             Listas<4> x;
             func->LlenaCatMeses(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMesesPeriodicidad",
         [] {
             Listas<4> x;
             func->LlenaCatMesesPeriodicidad(QStringLiteral("04"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMetodoPago",
         [] {
             Listas<4> x;
             func->LlenaCatMetodoPago(x[0], x[1], x[2], x[3], false, false);
             return x.texto();
         }},
        {"LlenaCatMoneda",
         [] {
             Listas<5> x;
             func->LlenaCatMoneda(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatMotivoCancelacion",
         [] {
             Listas<4> x;
             func->LlenaCatMotivoCancelacion(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMotivoTraslado",
         [] {
             Listas<4> x;
             func->LlenaCatMotivoTraslado(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatMunicipios",
         [] {
             Listas<4> x;
             func->LlenaCatMunicipios(QStringLiteral("HID"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatObjetoImp",
         [] {
             Listas<4> x;
             func->LlenaCatObjetoImp(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatPais",
         [] {
             Listas<4> x;
             func->LlenaCatPais(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatPeriodicidad",
         [] {
             Listas<4> x;
             func->LlenaCatPeriodicidad(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatProdServCP",
         [] {
             Listas<5> x;
             func->LlenaCatProdServCP(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatRegimenFiscal",
         [] {
             Listas<4> x;
             func->LlenaCatRegimenFiscal(QStringLiteral("Moral"), x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatSociedadMercantil",
         [] {
             Listas<3> x;
             func->LlenaCatSociedadMercantil(x[0], x[1], x[2]);
             return x.texto();
         }},
        {"LlenaCatSubTipoRem",
         [] {
             Listas<5> x;
             func->LlenaCatSubTipoRem(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatTipoEmbalaje",
         [] {
             Listas<4> x;
             func->LlenaCatTipoEmbalaje(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatTipoMateria",
         [] {
             Listas<4> x;
             func->LlenaCatTipoMateria(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatTipoOperacion",
         [] {
             Listas<4> x;
             func->LlenaCatTipoOperacion(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatTipoPermiso",
         [] {
             Listas<5> x;
             func->LlenaCatTipoPermiso(x[0], x[1], x[2], x[3], x[4]);
             return x.texto();
         }},
        {"LlenaCatTipoRelacion",
         [] {
             Listas<4> x;
             func->LlenaCatTipoRelacion(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatUnidadAduana",
         [] {
             Listas<4> x;
             func->LlenaCatUnidadAduana(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatUsoCFDI",
         [] {
             Listas<4> x;
             func->LlenaCatUsoCFDI(x[0], x[1], x[2], x[3]);
             return x.texto();
         }},
        {"LlenaCatUsoCFDIPorClave",
         [] {
             Listas<4> x;
             func->LlenaCatUsoCFDIPorClave(x[0], x[1], x[2], x[3], QStringLiteral("G03"));
             return x.texto();
         }},
        {"LlenaVendedores",
         [] {
             Listas<1> x;
             func->LlenaVendedores(x[0], QStringLiteral("Activo"));
             return x.texto();
         }},
    };
    return lista;
}

}  // namespace qv::test
