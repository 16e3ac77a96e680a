import {
  GregorianCalendar,
  isSameMonth,
  isToday,
  type CalendarDate,
} from "@internationalized/date";
import { ChevronLeft, ChevronRight } from "lucide-react";
import { useRef } from "react";
import {
  useButton,
  useCalendar,
  useCalendarCell,
  useCalendarGrid,
  useLocale,
  type AriaButtonProps,
} from "react-aria";
import { useCalendarState, type CalendarState } from "react-stately";
import { cn } from "@/lib/cn";

// The Bolivian week starts on Monday; the library's data for es-BO says Sunday.
const FIRST_DAY = "mon";

// Only the Gregorian calendar: the library's table of every calendar system is not needed.
const gregorian = () => new GregorianCalendar();

function NavButton(props: AriaButtonProps) {
  const ref = useRef<HTMLButtonElement>(null);
  const { buttonProps } = useButton(props, ref);
  return (
    <button
      {...buttonProps}
      ref={ref}
      className="inline-flex size-7 items-center justify-center rounded-md hover:bg-accent hover:text-accent-foreground focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring"
    >
      {props.children}
    </button>
  );
}

function Cell({ state, date }: { state: CalendarState; date: CalendarDate }) {
  const ref = useRef<HTMLDivElement>(null);
  const { cellProps, buttonProps, isSelected, isOutsideVisibleRange, formattedDate } =
    useCalendarCell({ date }, state, ref);
  const today = isToday(date, state.timeZone);
  return (
    <td {...cellProps} className="p-0 text-center">
      <div
        {...buttonProps}
        ref={ref}
        hidden={isOutsideVisibleRange}
        className={cn(
          "mx-auto flex size-8 cursor-pointer items-center justify-center rounded-md text-sm outline-none hover:bg-accent hover:text-accent-foreground focus-visible:ring-2 focus-visible:ring-ring",
          !isSameMonth(date, state.visibleRange.start) && "text-muted-foreground",
          today && "font-semibold text-primary",
          isSelected && "bg-primary text-primary-foreground hover:bg-primary/90",
        )}
      >
        {formattedDate}
      </div>
    </td>
  );
}

export interface CalendarProps {
  value: CalendarDate | null;
  onChange: (date: CalendarDate) => void;
}

/** One month of days, Monday first, in the field's language; a day is chosen with a click or Enter. */
export function Calendar({ value, onChange }: CalendarProps) {
  const { locale } = useLocale();
  const state = useCalendarState({
    value,
    onChange: (date) => onChange(date as CalendarDate),
    locale,
    createCalendar: gregorian,
    firstDayOfWeek: FIRST_DAY,
    autoFocus: true,
  });
  const { calendarProps, prevButtonProps, nextButtonProps, title } = useCalendar(
    { value, autoFocus: true, firstDayOfWeek: FIRST_DAY },
    state,
  );
  const { gridProps, headerProps, weekDays, weeksInMonth } = useCalendarGrid(
    { firstDayOfWeek: FIRST_DAY, weekdayStyle: "short" },
    state,
  );
  return (
    <div {...calendarProps} className="w-fit">
      <div className="flex items-center justify-between pb-2">
        <NavButton {...prevButtonProps}>
          <ChevronLeft className="size-4" />
        </NavButton>
        <h2 className="text-sm font-medium first-letter:uppercase">{title}</h2>
        <NavButton {...nextButtonProps}>
          <ChevronRight className="size-4" />
        </NavButton>
      </div>
      <table {...gridProps} className="border-collapse">
        <thead {...headerProps}>
          <tr>
            {weekDays.map((day, index) => (
              <th key={index} className="w-9 pb-1 text-xs font-normal text-muted-foreground">
                {day}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {Array.from({ length: weeksInMonth }, (_, week) => (
            <tr key={week}>
              {state
                .getDatesInWeek(week)
                .map((date, index) =>
                  date ? (
                    <Cell key={index} state={state} date={date as CalendarDate} />
                  ) : (
                    <td key={index} />
                  ),
                )}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
