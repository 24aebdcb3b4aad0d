-- Undoes the calculated termination of one employee in a working month:
-- deletes his termination rows of that complementary flag recorded for the
-- month (DT_MOVIMENTO, the month's first day; a departure recorded by hand
-- carries the day it was typed and is left alone) and, when one was
-- deleted, his monthly rows (movement 1) of that month, which the
-- termination wrote, with the acquisition periods it kept for the form
-- (FO_RESC_FERIAS_PERIODOS); the vacation days carried over from the
-- previous month (966, 967) stay, as in every other undo.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_RESCISAO_APAGAR (
    IN_ID_FUNCIONARIO INTEGER,
    IN_COMPLEMENTAR SMALLINT,
    IN_DT_MOVIMENTO DATE)
AS
DECLARE VARIABLE VAPAGADAS INTEGER;
BEGIN
    DELETE FROM FO_FUNCIONARIOS_RESC
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
       AND COALESCE(COMPLEMENTAR, 0) = COALESCE(:IN_COMPLEMENTAR, 0)
       AND DT_MOVIMENTO = :IN_DT_MOVIMENTO;
    VAPAGADAS = ROW_COUNT;
    IF (VAPAGADAS > 0) THEN
    BEGIN
        DELETE FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND MOVIMENTO = 1
           AND ANO = EXTRACT(YEAR FROM :IN_DT_MOVIMENTO)
           AND MES = EXTRACT(MONTH FROM :IN_DT_MOVIMENTO)
           AND PROCOD NOT IN (966, 967);
        DELETE FROM FO_RESC_FERIAS_PERIODOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND ANO = EXTRACT(YEAR FROM :IN_DT_MOVIMENTO)
           AND MES = EXTRACT(MONTH FROM :IN_DT_MOVIMENTO);
    END
END^

SET TERM ; ^
