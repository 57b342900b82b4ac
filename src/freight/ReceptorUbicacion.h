#pragma once

#include <QString>

// A customer location as the location dialog hands it back: the stored row
// of vista_clientes_ubicaciones and its address written out.
struct UbicacionDevuelta {
    QString origen;         // the caller key the opener gave the dialog
    QString tipoUbicacion;  // "Origen" or "Destino"
    int idUbicacion = 0, numUbicacion = 0, idCliente = 0;
    QString calle, numExterior, numInterior, colonia, cveColonia, localidad, cveLocalidad, referencia, municipio,
        cveMunicipio, estado, cveEstado, nomPais, cvePais, codigoPostal;
    int idCatEstado = 0, idCatCPColonia = 0, idCatCPLocalidad = 0, idCatCPMunicipio = 0, idCatPais = 0, idPais = 0;
    QString domicilio;  // "CALLE # 10 1, COL. X LOC MUN, ESTADO C.P. 64000"
};

// The route address in one line, as the waybill window shows it.
inline QString domicilioRuta(const UbicacionDevuelta &d) {
    return d.calle + QStringLiteral(" # ") + d.numExterior + QLatin1Char(' ') + d.numInterior +
           QStringLiteral(", COL. ") + d.colonia + QLatin1Char(' ') + d.localidad + QStringLiteral(", ") + d.estado +
           QStringLiteral(" C.P. ") + d.codigoPostal + QStringLiteral(", ") + d.nomPais;
}

// Implemented by the windows that open the location dialog: it calls this
// once as it closes, so a new caller adds itself without the dialog knowing it.
class ReceptorUbicacion {
public:
    virtual ~ReceptorUbicacion() = default;
    virtual void RecibeUbicacion(const UbicacionDevuelta &ubicacion) = 0;
};
