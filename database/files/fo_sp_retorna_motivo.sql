-- A termination reason's codes for the FGTS documents and the RAIS, from
-- the reasons' rules (FO_MOTIVOS_REGRAS): the two-digit official reason,
-- the withdrawal code, the official description and the RAIS termination
-- code (empty when the file has none). One row for the reasons that have
-- official codes; no row for any other code.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_RETORNA_MOTIVO (
    IN_MOTIVO VARCHAR(2))
RETURNS (
    OUT_MOTIVO VARCHAR(10),
    OUT_CODIGO VARCHAR(10),
    OUT_DESCRICAO VARCHAR(100),
    OUT_RAIS VARCHAR(10))
AS
DECLARE VARIABLE VCODIGO SMALLINT;
BEGIN
    IF (COALESCE(TRIM(IN_MOTIVO), '') = '' OR TRIM(IN_MOTIVO) SIMILAR TO '%[^0-9]%') THEN
        EXIT;
    VCODIGO = CAST(TRIM(IN_MOTIVO) AS SMALLINT);
    FOR SELECT OFICIAL_MOTIVO, OFICIAL_CODIGO, OFICIAL_DESCRICAO, COALESCE(OFICIAL_RAIS, '')
          FROM FO_MOTIVOS_REGRAS
         WHERE CODIGO = :VCODIGO AND OFICIAL_MOTIVO IS NOT NULL
          INTO OUT_MOTIVO, OUT_CODIGO, OUT_DESCRICAO, OUT_RAIS
    DO
        SUSPEND;
END^

SET TERM ; ^
