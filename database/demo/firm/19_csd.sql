-- The password of the demo seal key (the SAT test certificate's "12345678a"),
-- stored enciphered with the stored-password cipher under its default key.
UPDATE empresas SET clavecsd = 'CQAAAPe+tUP0mrSAy8gPIcdZd+c=' WHERE idempresa = 1;
