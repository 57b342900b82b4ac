-- @doc Login names of every user of the installation (for the free-name check). Written by: user set-up. Read by: user name lookups.
CREATE VIEW vista_usuarios AS
SELECT idusuario, idcliente, nomusuario, tipousuario
FROM usuarios_contabilidad;
