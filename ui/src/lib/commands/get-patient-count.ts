import { callCommand } from "@/lib/call-command";

export function getPatientCount(): Promise<number> {
  return callCommand<number>("get_patient_count");
}
