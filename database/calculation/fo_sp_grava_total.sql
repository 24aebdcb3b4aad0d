-- Keeps the totals of an employee's movement and month: an earning (type C)
-- adds to 903, a deduction (type D) to 904, and 905 is set to 903 - 904.
-- Both 903 and 904 exist as soon as any totalling rubric was written (the
-- total of the other kind is created with 0 once; adding 0 to an existing
-- total changes nothing, so it is not written again). 905 is written by
-- FO_SP_GRAVA_LIQUIDO, now or, while a calculation defers it
-- (FO_SP_GRAVA_LIQUIDO_ADIADO), when that calculation asks for it.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_TOTAL (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_TPEVENTO VARCHAR(2),
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_REFER MOEDA,
    IN_VALOR MOEDA,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC,
    IN_CODORIGEM INTEGER,
    IN_EMPRESA SMALLINT = NULL,
    IN_FILIAL SMALLINT = NULL)
AS
BEGIN
    IF (IN_TPEVENTO = 'C') THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 903, :IN_MES, :IN_ANO,
            0, :IN_VALOR, :IN_DIA, :IN_HORA, :IN_CODORIGEM, '', 0,
            :IN_EMPRESA, :IN_FILIAL);
    ELSE IF (NOT EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS C
                         WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES
                           AND C.MOVIMENTO = :IN_MOVIMENTO AND C.PROCOD = 903)) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 903, :IN_MES, :IN_ANO,
            0, 0, :IN_DIA, :IN_HORA, 0, '', 0,
            :IN_EMPRESA, :IN_FILIAL);

    IF (IN_TPEVENTO = 'D') THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 904, :IN_MES, :IN_ANO,
            0, :IN_VALOR, :IN_DIA, :IN_HORA, :IN_CODORIGEM, '', 0,
            :IN_EMPRESA, :IN_FILIAL);
    ELSE IF (NOT EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS C
                         WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES
                           AND C.MOVIMENTO = :IN_MOVIMENTO AND C.PROCOD = 904)) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 904, :IN_MES, :IN_ANO,
            0, 0, :IN_DIA, :IN_HORA, 0, '', 0,
            :IN_EMPRESA, :IN_FILIAL);

    -- the net pay, unless a calculation left it for later
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'FO_LIQUIDO_ADIADO')
        = IN_ID_FUNCIONARIO || ';' || IN_MOVIMENTO || ';' || IN_ANO || ';' || IN_MES) THEN
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_LIQUIDO_PENDENTE', '1');
    ELSE
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_MES, :IN_ANO, :IN_DIA, :IN_HORA,
            :IN_EMPRESA, :IN_FILIAL);
END^

SET TERM ; ^
