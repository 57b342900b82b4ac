#pragma once

// The pieces the SAT's validation rules share across their files: the
// catalogues they read, the document's values as numbers, and the check
// that gathers the rules a comprobante breaks.  Only cfdi/ReglasCFDI*.cpp
// include it.

#include "cfdi/ReglasCFDI.h"

#include <pugixml.hpp>

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <vector>

namespace reglascfdi {

struct TasaOCuota {
    bool rango = false;
    long double minimo = 0, valor = 0;
    QString impuesto, factor;  // "002", "Tasa"
    bool traslado = false, retencion = false;
};

struct Regimen {
    bool fisica = false, moral = false;
};

struct Uso {
    bool fisica = false, moral = false;
    QSet<QString> regimenes;
};

struct FormaPago {
    bool rfcOrdenante = false, cuentaOrdenante = false, rfcBeneficiario = false, cuentaBeneficiario = false,
         tipoCadena = false, nombreBancoExt = false;
    QString patronOrdenante, patronBeneficiario;
};

struct Catalogos {
    QHash<QString, int> decimalesMoneda;
    QHash<QString, Regimen> regimenes;
    QHash<QString, Uso> usos;
    QSet<QString> unidades, exportaciones, tiposComprobante, metodosPago, objetosImp, periodicidades, meses,
        tiposRelacion, materialesPeligrosos /* carta porte's c_MaterialPeligroso */, estados /* "MEX|JAL" */, municipios /* "JAL|039" */, localidades /* "JAL|01" */;
    QHash<QString, QString> patronIdTributaria;  // c_Pais
    // c_Pais: the postal code's pattern, the register a tax id is verified
    // against online (empty: by its pattern alone), the groupings ("TLCAN",
    // "Unión Europea").
    QHash<QString, QString> patronCodigoPostal, validacionIdTributaria, agrupacionesPais;
    QSet<QString> incoterms, unidadesAduana;  // foreign trade's c_INCOTERM, c_UnidadAduana
    // Foreign trade 2.0's c_FraccionArancelaria: an item's rows (one a
    // period of validity).
    struct Fraccion {
        QString texto, unidad;
        QDate desde, hasta;  // hasta null: no end
    };
    QHash<QString, QList<Fraccion>> fracciones;
    QHash<QString, FormaPago> formasPago;
    std::vector<TasaOCuota> tasas;
    QHash<QString, QString> textos;  // key -> the SAT's text of it
};

// The tariff item in force on that date; clave empty when none.
FraccionArancelariaSat fraccionVigente(const Catalogos &cat, const QString &clave, const QDate &fecha);

// ------------------------------------------------------------ numbers

// A decimal text read digit by digit (never by the locale); 0 when empty.
long double numero(const QString &t);
int decimalesDe(const QString &t);
// Sums and products within this of each other are equal.
constexpr long double Epsilon = 1e-7L;
long double redondea(long double v, int d);     // half away from zero
long double trunca(long double v, int d);       // towards zero
long double haciaArriba(long double v, int d);  // up
bool iguales(long double a, long double b);
QString texto(long double v, int d = 2);

// ------------------------------------------------------------ the document

// Elements by their local name, whatever prefix the document uses.
QByteArray local(const pugi::xml_node &n);
pugi::xml_node hijo(const pugi::xml_node &n, const char *nombre);
std::vector<pugi::xml_node> hijos(const pugi::xml_node &n, const char *nombre);
// n's descendants along a path of local names ("Impuestos/Traslados/Traslado").
std::vector<pugi::xml_node> bajo(const pugi::xml_node &n, const QByteArray &ruta);
QString at(const pugi::xml_node &n, const char *nombre);
bool hay(const pugi::xml_node &n, const char *nombre);
long double num(const pugi::xml_node &n, const char *nombre);
// The complement of that local name (and version, when given) under Complemento.
pugi::xml_node complemento(const pugi::xml_node &comprobante, const char *nombre, const char *version = nullptr);

inline const QString RfcGenericoNacional = QStringLiteral("XAXX010101000");
inline const QString RfcGenericoExtranjero = QStringLiteral("XEXX010101000");
inline bool generico(const QString &rfc) {
    return rfc == RfcGenericoNacional || rfc == RfcGenericoExtranjero;
}

// ------------------------------------------------------------ the check

struct Revision {
    const Catalogos &cat;
    QList<FaltaReglaCFDI> faltas;

    void falla(const char *clave, const QString &campo, const QString &detalle = {}) {
        QString t = cat.textos.value(QLatin1String(clave));
        if (!detalle.isEmpty()) {
            if (t.endsWith(u'.')) t.chop(1);
            t += QStringLiteral(" (%1).").arg(detalle);
        }
        faltas.push_back({QLatin1String(clave), campo, t});
    }
    void exige(bool cumple, const char *clave, const QString &campo, const QString &detalle = {}) {
        if (!cumple) falla(clave, campo, detalle);
    }

    bool tasaEnCatalogo(const QString &impuesto, const QString &factor, const QString &valor, bool traslado) const {
        const long double v = numero(valor);
        for (const TasaOCuota &t : cat.tasas) {
            if (t.impuesto != impuesto || t.factor != factor || !(traslado ? t.traslado : t.retencion)) continue;
            if (t.rango ? (v >= t.minimo - Epsilon && v <= t.valor + Epsilon) : iguales(v, t.valor)) return true;
        }
        return false;
    }

    void plazoDelTimbre(const pugi::xml_node &c, const OpcionesReglasCFDI &opciones);
    void comprobante(const pugi::xml_node &c, const OpcionesReglasCFDI &opciones);
    void impuestosConcepto(const pugi::xml_node &concepto, const QString &donde, int decimalesMoneda);
    void importeEnLimites(const pugi::xml_node &impuesto, const char *clave, const QString &aqui);
    void resumenImpuestos(const pugi::xml_node &c, const QString &tipo, int decimales);
    void pagos(const pugi::xml_node &c, const pugi::xml_node &pagos);
    void complementos(const pugi::xml_node &c);
    void cartaPorte(const pugi::xml_node &c, const pugi::xml_node &cp);
    void comercioExterior(const pugi::xml_node &c, const pugi::xml_node &cce);
    void partesComercioExterior(const pugi::xml_node &c, const pugi::xml_node &cce);
};

}  // namespace reglascfdi
