-- The beneficiaries of one withholding code of the DIRF (561 employees,
-- 588 self-employed) for a calendar year: those whose contract touches the
-- year, by CPF, of every establishment of the company of IN_ID_FILIAL that
-- shares its head office's CNPJ root (FO_DIRF_MATRIZ; CEI and CPF
-- establishments of the company too), since the DIRF is one declaration for
-- the whole CNPJ root. OUT_REPETIU is 1 for every row of a CPF after its
-- first (never for a row without CPF), so a worker transferred between
-- establishments is one beneficiary. IN_REGIME_PAG is not used.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_DIRF_BPFDEC (
    IN_ID_FILIAL INTEGER,
    IN_ANO_BASE INTEGER,
    IN_CAT_DIRF INTEGER,
    IN_REGIME_PAG INTEGER)
RETURNS (
    OUT_ID_FUNCIONARIO INTEGER,
    OUT_CPF VARCHAR(18),
    OUT_NOME VARCHAR(60),
    OUT_REPETIU SMALLINT)
AS
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VFIM DATE;
DECLARE VARIABLE VANTERIOR VARCHAR(18);
DECLARE VARIABLE VEMPRESA INTEGER;
DECLARE VARIABLE VRAIZ VARCHAR(8);
BEGIN
    SELECT OUT_ID_EMPRESA, OUT_RAIZ FROM FO_DIRF_MATRIZ(:IN_ID_FILIAL) INTO VEMPRESA, VRAIZ;
    IF (VEMPRESA IS NULL) THEN
        EXIT;
    VINICIO = CAST(IN_ANO_BASE || '-01-01' AS DATE);
    VFIM = CAST(IN_ANO_BASE || '-12-31' AS DATE);
    VANTERIOR = NULL;
    FOR SELECT F.ID_FUNCIONARIO, F.FUNCPF, F.FUNNOM
          FROM FO_FUNCIONARIOS F
          JOIN FILIAIS FL ON FL.ID_FILIAL = F.ID_FILIAL
         WHERE FL.ID_EMPRESA = :VEMPRESA
           AND (:VRAIZ = '' OR FL.TIPO_INSCRICAO <> 1
             OR (SELECT LEFT(N.OUT_NUMERO, 8) FROM FU_SO_NUMERO(FL.CNPJ_CPF) N) = :VRAIZ)
           AND F.FUNADM <= :VFIM
           AND NOT EXISTS (SELECT 1 FROM FO_FUNCIONARIOS_RESC R
                            WHERE R.ID_FUNCIONARIO = F.ID_FUNCIONARIO
                              AND R.COMPLEMENTAR = 0
                              AND R.DT_AFASTAMENTO < :VINICIO)
           AND ((:IN_CAT_DIRF = 561 AND F.FUNCAT IN ('101', '105', '106', '721', '722', '723', '741'))
             OR (:IN_CAT_DIRF = 588 AND F.FUNCAT IN ('701', '711')))
         ORDER BY F.FUNCPF, F.ID_FUNCIONARIO
          INTO OUT_ID_FUNCIONARIO, OUT_CPF, OUT_NOME
    DO
    BEGIN
        OUT_REPETIU = CASE WHEN COALESCE(TRIM(OUT_CPF), '') <> '' AND OUT_CPF = VANTERIOR THEN 1 ELSE 0 END;
        VANTERIOR = OUT_CPF;
        SUSPEND;
    END
END^

SET TERM ; ^
