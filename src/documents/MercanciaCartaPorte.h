#pragma once

#include "platform/money/Currency.h"

#include <QString>

// One goods line of a carta porte as the invoice and the waybill capture it
// before adding it to their goods grid, and the check both run on it.
namespace qv::documents {

struct MercanciaCP {
    int IDCatBienesTransp = 0;
    QString CveBienesTransp, NomBienesTransp, EsMatPeligStr;
    Currency CantidadMerc;
    int IDUnidadMerc = 0;
    QString CveUnidadMerc, NomUnidadMerc;
    Currency ValorMerc;
    int IDCatMonedaMerc = 0;
    QString CveMonedaMerc;
    bool EsMatPeligroso = false;  // the clerk answered "Sí"
    int IDCveMatPelig = 0, IDTipoEmbalaje = 0;
    QString CveMatPelig, CveTipoEmbalaje;
    Currency PesoKgMerc;
    int IDUnidadPeso = 0;
    QString CveUnidadPeso, NomUnidadPeso;
    int IDFraccArancel = 0, IDTipoMateria = 0;
    QString CveTipoMateria, DescTipoMateria, Dimensiones;
};

// The sentences of the goods-key names differ between the two windows.
enum class TextosMercancia { Factura, Guia };

// One sentence per problem, in the order the windows show them; empty when
// the line is complete.  Hazardous key and packaging are asked for only when
// the goods are hazardous.
QString validaMercancia(const MercanciaCP &m, TextosMercancia textos);

}  // namespace qv::documents
