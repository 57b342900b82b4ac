#pragma once

// What the main menu's trees are written with: an entry of a tree (Def), the
// builders of the tables (S, V, A, E: an item without handler, an item whose
// handler does nothing, an item that opens a window, one that chooses its
// window at the click; W, H, L: the window to open, with its heading or its
// list) and the choices made at the click.  Included only by the files of
// the menu window that hold the trees.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/os/PasswordHash.h"
#include "platform/ui/Dialogs.h"
#include "shell/empresa/TfrmAltaCerrarMeses.h"
#include "shell/menu/TfrmMenuPublico.h"

#include <QLocale>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace qv::shell::menu {

using Apertura = TfrmMenuPublico::Apertura;
using Elector = std::function<std::optional<Apertura>(TfrmMenuPublico &)>;

struct Def {
    int nivel = 0;
    const char *nombre = "";
    const char *texto = "";
    enum Tipo { SinAccion, Vacio, Abre, Elige } tipo = SinAccion;
    Apertura apertura;
    QStringList clases;  // Elige: every window it may open
    Elector elige;
    bool deshabilitado = false;
};

inline QString mayusculas(const QString &s) {
    return QLocale(QLocale::Spanish, QLocale::Mexico).toUpper(s);
}

// An item without handler, or a submenu parent (disabled when `d`).
inline Def S(int n, const char *nombre, const char *texto, bool d = false) {
    Def r;
    r.nivel = n;
    r.nombre = nombre;
    r.texto = texto;
    r.deshabilitado = d;
    return r;
}
// An item whose handler does nothing.
inline Def V(int n, const char *nombre, const char *texto, bool d = false) {
    Def r = S(n, nombre, texto, d);
    r.tipo = Def::Vacio;
    return r;
}
inline Apertura W(const char *clase, const char *titulo, QVariantMap modos = {}) {
    Apertura a;
    a.clase = QString::fromUtf8(clase);
    a.titulo = titulo ? QString::fromUtf8(titulo) : QString();
    a.modos = std::move(modos);
    return a;
}
// With the text (and left position) of the window's heading label.
inline Apertura H(Apertura a, const char *encabezado, int izquierda = -1) {
    a.encabezado = QString::fromUtf8(encabezado);
    a.izquierda = izquierda;
    return a;
}
// With the first entry of one of the window's lists chosen.
inline Apertura L(Apertura a, const char *lista) {
    a.lista = QString::fromLatin1(lista);
    return a;
}
inline Def A(int n, const char *nombre, const char *texto, Apertura a) {
    Def r = S(n, nombre, texto);
    r.tipo = Def::Abre;
    r.apertura = std::move(a);
    return r;
}
inline Def E(int n, const char *nombre, const char *texto, QStringList clases, Elector e) {
    Def r = S(n, nombre, texto);
    r.tipo = Def::Elige;
    r.clases = std::move(clases);
    r.elige = std::move(e);
    return r;
}

// --- Choices made at the click ------------------------------------------------

// Fewer than two active series of the kind: the document window itself;
// otherwise the series chooser, which opens the document window.
inline Elector porSeries(const char *tipo, const char *clase, const char *titulo, bool consulta, const char *version,
                         bool cartaPorte = false) {
    return [=](TfrmMenuPublico &) -> std::optional<Apertura> {
        const QString comprobante = QString::fromUtf8(tipo);
        if (func->CuentaSeriesActivas(comprobante) < 2) {
            QVariantMap m{{"TipoProducto", "Servicios"},
                          {"TipoMoneda", "Pesos"},
                          {"ModoConsulta", consulta},
                          {"ModoRecreacion", false},
                          {"VersionCFDI", version}};
            if (cartaPorte) m.insert(QStringLiteral("ConCartaPorte"), true);
            return W(clase, titulo, m);
        }
        QVariantMap m{{"ModoConsulta", consulta}, {"ModoRecreacion", false}, {"VersionCFDI", version}};
        if (comprobante == QLatin1String("Complemento Pago")) m.insert(QStringLiteral("TipoComprobante"), comprobante);
        return W("TfrmSelTipoFacturacion", "  -  TIPOS DE FACTURACIÓN", m);
    };
}
inline const QStringList ClasesFactura{"TfrmAltaFacElecV33", "TfrmSelTipoFacturacion"};
inline const QStringList ClasesPagos{"TfrmAltaFacPagosV33", "TfrmSelTipoFacturacion"};

// Express sales invoicing by company key (upper-cased, not trimmed).
inline std::optional<Apertura> facturaExpress(TfrmMenuPublico &) {
    const QString k = dbmAdministrativo->ClaveEmpresa.toUpper();
    if (k == QLatin1String("VARENA") || k == QLatin1String("RUZUVAZIVI"))
        return W("TfrmAltaFacCteExpress", "  -  FACTURA DE VENTAS EXPRESS", {{"TipoDocumento", "Factura"}});
    return W("TfrmAltaFacturaExpress", "  -  FACTURA DE VENTAS EXPRESS ", {{"TipoDocumento", "Factura"}});
}
inline const QStringList ClasesExpress{"TfrmAltaFacCteExpress", "TfrmAltaFacturaExpress"};

// Express purchases by the company's person type (compared exactly).
inline std::optional<Apertura> comprasExpress(TfrmMenuPublico &) {
    const QString &t = dbmAdministrativo->TipoPersona;
    const char *titulo = "  -  REGISTRO DE COMPRAS EXPRESS";
    if (t == QStringLiteral("Física")) return W("TfrmAltaFacProvExpressCFDI", titulo, {{"TipoMoneda", "Pesos"}});
    if (t == QStringLiteral("Moral")) return W("TfrmAltaFacProvExpressM", titulo, {{"TipoMoneda", "Pesos"}});
    return std::nullopt;
}
inline const QStringList ClasesComprasExpress{"TfrmAltaFacProvExpressCFDI", "TfrmAltaFacProvExpressM"};

// The two gas companies keep their deposit vouchers apart (key upper-cased
// and trimmed).
inline bool esVazidRezeve() {
    const QString k = dbmAdministrativo->ClaveEmpresa.trimmed().toUpper();
    return k == QLatin1String("VAZID") || k == QLatin1String("REZEVE");
}
inline std::optional<Apertura> fichaDeposito(TfrmMenuPublico &) {
    if (esVazidRezeve()) return std::nullopt;
    return W("TfrmAltaDepositosCFDI", "  -  DEPÓSITOS BANCARIOS");
}
inline std::optional<Apertura> eliminaFichas(TfrmMenuPublico &) {
    if (esVazidRezeve()) return W("TfrmModFichaDeposito", "  -  MODIFICACIÓN DE FICHAS DE DEPÓSITO");
    return W("TfrmModDepositos", "  -  ELIMINAR FICHAS DE DEPÓSITOS BANCARIOS");
}
inline const QStringList ClasesEliminaFichas{"TfrmModDepositos", "TfrmModFichaDeposito"};

// A title followed by the currency's symbol.
inline Elector conSimbolo(const char *clase, const char *titulo, QVariantMap modos) {
    return [=](TfrmMenuPublico &) -> std::optional<Apertura> {
        const QString moneda = modos.value(QStringLiteral("TipoMoneda")).toString();
        Apertura a = W(clase, titulo, modos);
        a.titulo += func->SimboloMoneda(moneda);
        return a;
    };
}
// Customer and supplier masters with the currency id of a type.
inline Elector conMoneda(Apertura a, const char *tipoMoneda) {
    return [=](TfrmMenuPublico &) -> std::optional<Apertura> {
        Apertura r = a;
        r.modos.insert(QStringLiteral("IDMoneda"), func->IDMonedaPorTipo(QString::fromUtf8(tipoMoneda)));
        return r;
    };
}
// Gas units: "  -  ALTA DE " and the unit type upper-cased.
inline Apertura unidad(const char *clase, const char *tipo) {
    Apertura a = W(clase, "  -  ALTA DE ", {{"TipoUnidad", tipo}});
    a.titulo += mayusculas(QString::fromUtf8(tipo));
    return a;
}
inline std::optional<Apertura> edoCtaClientes(const char *clase, const char *titulo) {
    return L(W(clase, titulo, {{"NumReporte", dbmAdministrativo->NumRepEdoCtaCtes}}), "cbxTipoReporte");
}
inline std::optional<Apertura> cerrarMesesConClave(TfrmMenuPublico &) {
    if (!TfrmAltaCerrarMeses::PideClaveModificar(QStringLiteral("Introduzca la contraseña para ingresar:")))
        return std::nullopt;
    return W("TfrmAltaCerrarMeses", "  -  CERRAR MESES");
}
inline std::optional<Apertura> traspasoCatalogo(TfrmMenuPublico &m) {
    m.mniTraspasoCatalogoBaseClick();
    return std::nullopt;
}

// The two trees, each in menu order.
const std::vector<Def> &primerArbol();
const std::vector<Def> &segundoArbol();

}  // namespace qv::shell::menu
