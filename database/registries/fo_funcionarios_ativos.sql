-- Employees of an establishment for the month of IN_DATA, by name, each with
-- its condition at the month's first day; those terminated before the month
-- are left out.
--   IN_TIPO_FILTRO 1: every employee admitted by the month's end; a
--     self-employed person (category 701 or 711) inactivated by a leave of
--     reason 99 covering the month's first day is left out.
--   IN_TIPO_FILTRO 2: only those with a non-complementary termination
--     within the month.
--   Any other filter: no rows.
-- IN_CATEGORIA is accepted for the callers and has no effect.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_FUNCIONARIOS_ATIVOS (
    IN_ID_FILIAL SMALLINT,
    IN_DATA DATE,
    IN_CATEGORIA SMALLINT,
    IN_TIPO_FILTRO SMALLINT)
RETURNS (
    OUT_ID_FUNCIONARIO INTEGER,
    OUT_NOME VARCHAR(60),
    OUT_FUNCAT VARCHAR(3),
    OUT_COND INTEGER)
AS
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VCONDICAO SMALLINT;
BEGIN
    IF (IN_TIPO_FILTRO IS NULL OR IN_TIPO_FILTRO NOT IN (1, 2)) THEN
        EXIT;
    SELECT PRIMEIRO_DIA, ULTIMO_DIA FROM FU_DATA(:IN_DATA) INTO VPRIMEIRO, VULTIMO;
    IF (VULTIMO IS NULL) THEN
        EXIT;

    FOR SELECT F.ID_FUNCIONARIO, F.FUNNOM, F.FUNCAT
          FROM FO_FUNCIONARIOS F
         WHERE F.ID_FILIAL = :IN_ID_FILIAL
           AND F.FUNADM <= :VULTIMO
           AND F.ID_FUNCIONARIO > 0
         ORDER BY F.FUNNOM, F.ID_FUNCIONARIO
          INTO OUT_ID_FUNCIONARIO, OUT_NOME, OUT_FUNCAT
    DO
    BEGIN
        VCONDICAO = NULL;
        SELECT OUT_CONDICAO FROM FO_SP_CONDICAO(:VPRIMEIRO, :OUT_ID_FUNCIONARIO) INTO VCONDICAO;
        OUT_COND = VCONDICAO;
        IF (VCONDICAO <> 109) THEN
        BEGIN
            IF (IN_TIPO_FILTRO = 1) THEN
            BEGIN
                IF (TRIM(OUT_FUNCAT) NOT IN ('701', '711')
                    OR NOT EXISTS(SELECT 1 FROM FO_FUNCIONARIOS_AFAST A
                                   WHERE A.ID_FUNCIONARIO = :OUT_ID_FUNCIONARIO
                                     AND A.AFAMOT = 99
                                     AND :VPRIMEIRO BETWEEN A.AFAINI AND COALESCE(A.AFAFIM, DATE '2100-12-31'))) THEN
                    SUSPEND;
            END
            ELSE IF (EXISTS(SELECT 1 FROM FO_FUNCIONARIOS_RESC R
                             WHERE R.ID_FUNCIONARIO = :OUT_ID_FUNCIONARIO
                               AND R.COMPLEMENTAR = 0
                               AND R.DT_AFASTAMENTO BETWEEN :VPRIMEIRO AND :VULTIMO)) THEN
                SUSPEND;
        END
    END
END^

SET TERM ; ^
