-- End of a monthly payroll: a negative net pay (905) is covered by an
-- automatic loan (30); otherwise, with a rounding unit, the net pay is
-- rounded up to the unit (22), except for an employee on a leave of work
-- accident (3), military service (4), sickness (6) or without rights (7),
-- the leave registry's reasons. The next month deducts them again (525 and
-- 506).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_EMPRES_ARRED (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_ARRED MOEDA,
    IN_FUNCON CHAR(3),
    IN_DTMESINI DATE,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC)
AS
DECLARE VARIABLE VLIQUIDO MOEDA;
DECLARE VARIABLE VARREDONDA MOEDA;
BEGIN
    VLIQUIDO = 0;
    SELECT VALOR
      FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND MOVIMENTO = :IN_MOVIMENTO
       AND ANO = :IN_ANO AND MES = :IN_MES AND PROCOD = 905
      INTO VLIQUIDO;
    VLIQUIDO = COALESCE(VLIQUIDO, 0);

    IF (VLIQUIDO < 0) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 30, :IN_MES, :IN_ANO,
            0, -:VLIQUIDO, :IN_DIA, :IN_HORA, 905, '', 0);
    ELSE IF (IN_ARRED > 0 AND COALESCE(TRIM(IN_FUNCON), '') NOT IN ('3', '4', '6', '7')) THEN
    BEGIN
        VARREDONDA = 0;
        SELECT OUT_VALOR FROM FO_SP_ARREDONDAMENTO(:VLIQUIDO, 0, :IN_ARRED) INTO VARREDONDA;
        IF (VARREDONDA > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 22, :IN_MES, :IN_ANO,
                0, :VARREDONDA, :IN_DIA, :IN_HORA, 905, '', 0);
    END
END^

SET TERM ; ^
