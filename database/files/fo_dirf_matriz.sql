-- The DIRF is declared once for the whole company (the CNPJ root, every
-- establishment) by its head office. Given any establishment of the
-- company: the head office (the company's registered head office; without
-- one, its CNPJ establishment of order 0001; without one, the establishment
-- given), the company and the head office's CNPJ root (8 digits; empty when
-- the head office is not inscribed by CNPJ).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_DIRF_MATRIZ (
    IN_ID_FILIAL INTEGER)
RETURNS (
    OUT_ID_FILIAL INTEGER,
    OUT_ID_EMPRESA INTEGER,
    OUT_RAIZ VARCHAR(8))
AS
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VTIPO SMALLINT;
DECLARE VARIABLE VINSCRICAO VARCHAR(100);
BEGIN
    OUT_ID_FILIAL = NULL;
    OUT_ID_EMPRESA = NULL;
    OUT_RAIZ = '';
    SELECT F.ID_EMPRESA, (SELECT M.ID_FILIAL FROM FILIAIS M
                           WHERE M.ID_FILIAL = E.ID_EMPRESA_MATRIZ AND M.ID_EMPRESA = F.ID_EMPRESA)
      FROM FILIAIS F
      JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA
     WHERE F.ID_FILIAL = :IN_ID_FILIAL
      INTO OUT_ID_EMPRESA, OUT_ID_FILIAL;
    IF (OUT_ID_EMPRESA IS NULL) THEN
        EXIT;
    IF (OUT_ID_FILIAL IS NULL) THEN
        FOR SELECT F.ID_FILIAL, F.CNPJ_CPF
              FROM FILIAIS F
             WHERE F.ID_EMPRESA = :OUT_ID_EMPRESA
               AND F.TIPO_INSCRICAO = 1
             ORDER BY F.COD_FILIAL, F.ID_FILIAL
              INTO VID, VINSCRICAO
        DO
        BEGIN
            SELECT OUT_NUMERO FROM FU_SO_NUMERO(:VINSCRICAO) INTO VINSCRICAO;
            IF (CHAR_LENGTH(VINSCRICAO) = 14 AND SUBSTRING(VINSCRICAO FROM 9 FOR 4) = '0001') THEN
            BEGIN
                OUT_ID_FILIAL = VID;
                LEAVE;
            END
        END
    IF (OUT_ID_FILIAL IS NULL) THEN
        OUT_ID_FILIAL = IN_ID_FILIAL;
    SELECT F.TIPO_INSCRICAO, F.CNPJ_CPF FROM FILIAIS F WHERE F.ID_FILIAL = :OUT_ID_FILIAL INTO VTIPO, VINSCRICAO;
    SELECT OUT_NUMERO FROM FU_SO_NUMERO(:VINSCRICAO) INTO VINSCRICAO;
    IF (VTIPO = 1 AND CHAR_LENGTH(VINSCRICAO) = 14) THEN
        OUT_RAIZ = LEFT(VINSCRICAO, 8);
    SUSPEND;
END^

SET TERM ; ^
