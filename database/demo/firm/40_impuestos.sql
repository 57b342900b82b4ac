-- Demo rows of the tax area: the monthly ISR tariff of January 2024 (the individuals' provisional ISR
-- of that month finds its bracket here) and a captured income adjustment.

INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 100, 7460400, 0, 19200);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 7460500, 63320500, 143200, 64000);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 63320600, 111280100, 3718300, 108800);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 111280200, 129358200, 8936300, 160000);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 129358300, 154877100, 11828800, 179200);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 154877200, 312364900, 16401800, 213600);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 312365000, 492330000, 50041200, 235200);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 492330100, 939939000, 92368900, 300000);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 939939100, 1253252000, 226651700, 320000);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 1253252100, 3759756100, 326911800, 340000);
INSERT INTO ispt (tipotabla, fecha, limiteinferior, limitesuperior, cuotafija, porcentaje) VALUES ('ENERO', '2024-01-01', 3759756200, 0, 1179123200, 350000);

INSERT INTO "ingresos capturables" (idempresa, idsucursal, ejercicio, mes, tipoingreso, descripcion, importe)
VALUES (1, 1, 2024, 1, 'Mas Ing', 'Intereses bancarios cobrados', 12500000);
