INSERT INTO versiones (version, fecha) VALUES ('2', '2026-01-01');
INSERT INTO constantes (ejerciciomin, ejerciciomax) VALUES (2010, 2030);
