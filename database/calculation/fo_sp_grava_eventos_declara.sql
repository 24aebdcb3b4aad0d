-- Declares the calculated-event writer with its parameters, so that the
-- totals and the bases, which write through it and are called by it, can be
-- created first; its body is fo_sp_grava_eventos.sql.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_EVENTOS (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_CODEVENTO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_REFERENCIA MOEDA,
    IN_VALOR MOEDA_CALC,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC,
    IN_CODORIGEM INTEGER,
    IN_LOGHIST VARCHAR(100),
    IN_EHLANCAMENTO SMALLINT = 0,
    IN_EMPRESA SMALLINT = NULL,
    IN_FILIAL SMALLINT = NULL)
AS
BEGIN
END^

SET TERM ; ^
