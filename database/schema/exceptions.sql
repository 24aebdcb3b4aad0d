SET SQL DIALECT 3;

CREATE EXCEPTION DATA_BLOQUEADA 'Lançamento não permitido, esta data está bloqueada.';
