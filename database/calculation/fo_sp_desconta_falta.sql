-- Vacation days due of the acquisition period starting at IN_DTBASE with
-- IN_AVOS twelfths earned by IN_DTCALCULO, after the absences of the period.
--
-- Days due: fewer than 12 twelfths 2.5 days each; 12 or more 30 days (the
-- twelfths then count as 12, and from 24 on as 24, 36 or 48 by band).
-- Absences: the period's absences as the averages procedure counts them;
-- monthly paid employees (FUNPAG '1') by days, the others by hours turned
-- into days (hours x 30 / IN_CARGAHRS, truncated).
-- Reduction by absences A with twelfths T:
--    6..14: T <= 12 -> 6 x T / 12, T > 12 -> 12
--   15..23: T < 12 -> T, T = 12 -> 12, T > 12 -> 24
--   24..32: T < 12 -> 18 x T / 12, T = 12 -> 18, T > 12 -> 36
--   above 32: 30
-- never below 0 days. The leave check is asked without a type, so
-- OUT_DESCONTA is always 0 and the days are always computed.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_DESCONTA_FALTA (
    IN_ID_FUNCIONARIO INTEGER,
    IN_DTBASE DATE,
    IN_DTCALCULO DATE,
    IN_AVOS MOEDA_CALC,
    IN_CARGAHRS MOEDA_CALC,
    IN_EVENTO SMALLINT,
    IN_HORA MOEDA_CALC,
    IN_TIPO CHAR(1))
RETURNS (
    OUT_DIASCALC MOEDA_CALC,
    OUT_DESCONTA SMALLINT,
    OUT_FALTA INTEGER)
AS
    DECLARE VARIABLE VAFASTADO SMALLINT;
    DECLARE VARIABLE VFAL_HORAS MOEDA_CALC;
    DECLARE VARIABLE VFAL_QTDE MOEDA_CALC;
    DECLARE VARIABLE VFUNPAG CHAR(1);
    DECLARE VARIABLE T MOEDA_CALC;
    DECLARE VARIABLE VREDUCAO MOEDA_CALC = 0;
BEGIN
    OUT_DESCONTA = 0;
    OUT_FALTA = 0;
    SELECT OUT_AFASTADO FROM FO_SP_RETORNO_AFASTAMENTO(:IN_ID_FUNCIONARIO, :IN_DTBASE, :IN_DTCALCULO, :IN_DTCALCULO)
      INTO VAFASTADO;
    IF (COALESCE(VAFASTADO, 0) = 1) THEN
        OUT_DESCONTA = 1;

    SELECT FIRST 1 COALESCE(OUT_FAL, 0), COALESCE(OUT_FAL_QTDE, 0)
      FROM FO_SP_MEDIA(:IN_ID_FUNCIONARIO, :IN_EVENTO, :IN_DTBASE, :IN_DTCALCULO, :IN_HORA, :IN_TIPO)
      INTO VFAL_HORAS, VFAL_QTDE;
    VFAL_HORAS = COALESCE(VFAL_HORAS, 0);
    VFAL_QTDE = COALESCE(VFAL_QTDE, 0);

    T = COALESCE(IN_AVOS, 0);
    IF (T < 12) THEN
        OUT_DIASCALC = T * 2.5;
    ELSE
    BEGIN
        OUT_DIASCALC = 30;
        IF (T < 24) THEN T = 12;
        ELSE IF (T < 36) THEN T = 24;
        ELSE IF (T < 48) THEN T = 36;
        ELSE T = 48;
    END

    SELECT FUNPAG FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO INTO VFUNPAG;
    IF (VFUNPAG = '1') THEN
        OUT_FALTA = TRUNC(VFAL_QTDE);
    ELSE IF (COALESCE(IN_CARGAHRS, 0) > 0) THEN
        OUT_FALTA = TRUNC(VFAL_HORAS * 30 / IN_CARGAHRS);

    IF (OUT_FALTA BETWEEN 6 AND 14) THEN
        VREDUCAO = IIF(T <= 12, 6 * T / 12, 12);
    ELSE IF (OUT_FALTA BETWEEN 15 AND 23) THEN
        VREDUCAO = IIF(T < 12, T, IIF(T = 12, 12, 24));
    ELSE IF (OUT_FALTA BETWEEN 24 AND 32) THEN
        VREDUCAO = IIF(T < 12, 18 * T / 12, IIF(T = 12, 18, 36));
    ELSE IF (OUT_FALTA > 32) THEN
        VREDUCAO = 30;

    OUT_DIASCALC = OUT_DIASCALC - VREDUCAO;
    IF (OUT_DIASCALC < 0) THEN OUT_DIASCALC = 0;
    SUSPEND;
END^

SET TERM ; ^
